

CompilerError "main.pb:3: An attribute of a class must be type specified: count"
