CompilerError "Refusing to overwrite the source file: @SCRATCH@/src/a.pbi"
