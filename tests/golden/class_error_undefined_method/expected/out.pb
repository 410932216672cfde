

CompilerError "main.pb:3: The declared method Area() of class Shape has not been properly defined."
