CompilerError "Could not find or parse file: main.pb (not a text file)"
