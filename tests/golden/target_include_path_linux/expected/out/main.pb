CompilerIf #PB_Compiler_OS = #PB_OS_Windows
  #Sep = "\"
  #Lib = "win"
CompilerElse
  #Sep = "/"
  #Lib = "unix"
CompilerEndIf
XIncludeFile "@SCRATCH@/out/unix.pbi" 
Debug "/" 
