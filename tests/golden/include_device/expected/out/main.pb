CompilerError "main.pb:1: Could not find or parse file: /dev/null (not a text file)"
