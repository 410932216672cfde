#Arch = "generic"
CompilerIf #PB_Compiler_OS = #PB_OS_Windows And #PB_Compiler_Processor = #PB_Processor_x64
  #Arch = "win64"
CompilerEndIf
Debug #Arch 
