#Toolkit = "gtk"
CompilerIf #PB_Compiler_OS = Or #PB_Compiler_OS = #PB_OS_Linux
  #Toolkit = "qt"
CompilerEndIf
CompilerIf #PB_Compiler_OS = #PB_OS_Windows Or Not (#PB_Compiler_OS) = #PB_OS_Linux
  XIncludeFile "missing/other.pbi"
CompilerEndIf
Debug #Toolkit
