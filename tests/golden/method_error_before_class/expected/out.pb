CompilerError "main.pb:1: Class not found:Shape"
