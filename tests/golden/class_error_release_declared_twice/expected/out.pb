

CompilerError "main.pb:3: The method 'Release()' is already declared in the class Shape"
