









CompilerError "main.pb:11: The method 'Point.Move()' must be implemented in the module Shapes"
