
CompilerError "main.pb:2: Could not find or parse file: ü.pbi (The system cannot find the file specified)"
