CompilerError "src/lib\defs.pbi:2: Constant already defined:#Title"
