
CompilerError "src/main.pb:2: Could not find or parse file: src/pipe.pbi (not a text file)"
