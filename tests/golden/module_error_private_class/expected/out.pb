








CompilerError "main.pb:10: The class Counter is private to the module Shapes"
