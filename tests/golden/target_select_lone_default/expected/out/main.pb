


CompilerError "src/main.pb:4: Constant already defined:#Sep"
