CompilerError "src/shape.pbi:2: EndClass is missing for the class Shape"
