



CompilerError "main.pb:5: EndModule is missing for the module Shapes"
