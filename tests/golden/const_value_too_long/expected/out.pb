


CompilerError "main.pb:4: Constant value too long: #C3"
