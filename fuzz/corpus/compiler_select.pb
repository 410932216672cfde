CompilerSelect #PB_Compiler_OS
  CompilerCase #PB_OS_Windows
    #Name = "w"
  CompilerCase #PB_OS_Linux, #PB_OS_MacOS
    #Name = "u"
    CompilerIf #PB_Compiler_OS = #PB_OS_Linux
      #Deep = "l"
    CompilerElse
      #Deep = "m"
    CompilerEndIf
  CompilerDefault
    #Name = "?"
CompilerEndSelect
CompilerSelect #PB_Compiler_OS Xor 1
  CompilerCase 2 : #Odd = "x" |
    "y"
CompilerEndSelect
CompilerEndIf
Debug #Name + #Deep
