





CompilerError "main.pb:7: As the inherited class Shape gots a constructor also Circle needs a constructor"
