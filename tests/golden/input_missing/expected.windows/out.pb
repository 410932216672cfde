CompilerError "Could not find or parse file: missing.pb (The system cannot find the file specified)"
