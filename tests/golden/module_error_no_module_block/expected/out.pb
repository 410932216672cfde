


CompilerError "main.pb:4: The module Shapes of the class Point has no Module block after it"
