CompilerIf #PB_Compiler_OS = #PB_OS_Windows
  #Lib = "win\"
  XIncludeFile "inc.pbi"
CompilerElseIf #PB_Compiler_OS = #PB_OS_Linux
  #Lib = "linux\"
  XIncludeFile "inc.pbi"
CompilerElse
  #Lib = "mac\"
  IncludeBinary "mac.bin"
CompilerEndIf
IncludePath #Lib
Debug #Lib
CompilerIf #PB_Compiler_OS <> #PB_OS_MacOS And Not (#PB_Compiler_OS = #PB_OS_Windows Or 0)
  #Sep = "/"
CompilerEndIf
CompilerIf 0 : #Sep = "\" : CompilerEndIf
@@include@@
#FromInc = "i"
