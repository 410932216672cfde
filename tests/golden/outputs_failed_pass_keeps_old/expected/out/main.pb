CompilerError "src/bad.pbi:1: Class not found:Missing"
