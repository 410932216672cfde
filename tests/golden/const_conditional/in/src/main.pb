CompilerIf #PB_Compiler_Processor = #PB_Processor_x64
  #Dir = "C:\data\"
CompilerElse
  #Dir = "/data/"
CompilerEndIf
#Name = "app"
#N = 5
#N = 6
#B = #Name
Debug #B, #N
Debug #Dir + #Name
If #Name = "x" : Debug 1 : EndIf
