


CompilerError "main.pb:4: The method 'draw()' is already declared in the class Shape"
