




CompilerError "src/main.pb:6: Constant already defined:#A"
