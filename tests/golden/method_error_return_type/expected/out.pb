







CompilerError "main.pb:9: The return type of the method 'Shape.Area()' does not match its declaration in the class Shape above."
