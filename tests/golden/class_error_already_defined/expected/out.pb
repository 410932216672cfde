


CompilerError "main.pb:4: Class already defined:shape"
