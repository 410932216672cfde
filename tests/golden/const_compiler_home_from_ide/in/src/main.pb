#H = #PB_Compiler_Home
XIncludeFile #PB_Compiler_Home + "include/x.pbi"
