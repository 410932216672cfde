#Lib = "lib\"
#Name = "x" + ".pbi"
XIncludeFile #Lib + #Name
IncludePath #PB_Compiler_Home + "Include"
XIncludeFile "a.pbi"
Debug #Name
Debug #PB_Compiler_File
#T = #Name + " 2"
Debug #T
