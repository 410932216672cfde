CompilerError "main.pb:1: EndDeclareModule is missing for the module Shapes"
