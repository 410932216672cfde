CompilerError "Refusing to write through the symbolic link: @SCRATCH@/out/a.pbi"
