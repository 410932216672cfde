CompilerError "Could not find or parse file: missing.pb (No such file or directory)"
