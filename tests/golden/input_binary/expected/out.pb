CompilerError "Could not find or parse file: tool.pb (not a text file)"
