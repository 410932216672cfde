






CompilerError "main.pb:8: The method 'shape.draw()' is already implemented"
