CompilerError "Could not find or parse file: src (Is a directory)"
