
CompilerError "src/main.pb:2: Could not find or parse file: src/missing/gfx.pbi (No such file or directory)"
