
CompilerError "src/main.pb:2: Could not find or parse file: src/nul.pbi (not a text file)"
