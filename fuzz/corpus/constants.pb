#Dir = "lib\"
#Name = #Dir + "x"
#N = 5
CompilerIf #N = 5
  #Lang = "en"
CompilerElse
  #Lang = "de"
CompilerEndIf
Debug #Dir + #Lang + #PB_Compiler_File
IncludePath #PB_Compiler_Home + "Include"
IncludeBinary "data.bin"
#Home = #PB_Compiler_Home
