CompilerIf #PB_Compiler_OS = #PB_OS_Windows
  #Sep = "\"
  #Lib = "win"
CompilerElse
  #Sep = "/"
  #Lib = "unix"
CompilerEndIf
XIncludeFile "lib" + #Sep + #Lib + ".pbi"
Debug #Sep
