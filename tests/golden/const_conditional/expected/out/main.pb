CompilerIf #PB_Compiler_Processor = #PB_Processor_x64
  #Dir = "C:\data\"
CompilerElse
  #Dir = "/data/"
CompilerEndIf
#Name = "app"
#N = 5
#N = 6
#B = "app"
Debug "app", #N
Debug #Dir + "app"
If "app" = "x" : Debug 1 : EndIf 
