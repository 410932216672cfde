CompilerError "Could not find or parse file: src (Access is denied)"
