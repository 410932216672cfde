
CompilerError "main.pb:2: Could not find or parse file: ü.pbi (No such file or directory)"
