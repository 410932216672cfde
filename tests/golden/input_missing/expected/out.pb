CompilerError "Could not find or parse file: missing.pb"
