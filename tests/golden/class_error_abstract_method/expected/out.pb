
CompilerError "main.pb:2: The declared abstract method Draw() of class Shape must be overloaded or defined."
