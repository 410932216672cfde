




CompilerError "main.pb:6: Class already inherits: A Sorry no multiple inheritance supported"
