CompilerError "main.pb:1: EndClass is missing for the class Shape"
