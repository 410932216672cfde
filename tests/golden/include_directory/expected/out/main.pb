CompilerError "src/main.pb:1: Could not find or parse file: src/lib (Is a directory)"
