






CompilerError "main.pb:8: A base class must be declared in the same module: Shape"
