CompilerError "The output folder cannot be named in PureBasic: @SCRATCH@/o'ut"
