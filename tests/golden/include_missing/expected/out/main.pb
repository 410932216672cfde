
CompilerError "src/main.pb:2: Could not find or parse file: src/lib/missing.pbi (No such file or directory)"
