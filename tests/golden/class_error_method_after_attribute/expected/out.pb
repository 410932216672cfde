


CompilerError "main.pb:4: The methods of a class come before its attributes: Area()"
