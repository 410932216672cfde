Debug #PB_Compiler_Filename
