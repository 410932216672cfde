
CompilerError "src/main.pb:2: Could not find or parse file: src/lib\missing.pbi (The system cannot find the file specified)"
