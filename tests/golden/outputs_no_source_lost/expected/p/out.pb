CompilerError "Refusing to overwrite the source file: @SCRATCH@/p/x.pbi"
