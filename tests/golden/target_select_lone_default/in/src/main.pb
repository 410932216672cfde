#Sep = "/"
CompilerSelect #PB_Compiler_OS
  CompilerDefault
    #Sep = "\"
CompilerEndSelect
Debug #Sep
