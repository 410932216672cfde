




CompilerError "main.pb:6: The method 'Draw()' is fixed in class'Shape' and can't be overloaded."
