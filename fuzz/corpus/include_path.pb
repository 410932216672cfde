#Dir = "lib\"
IncludePath "C:\src\"
XIncludeFile "inc.pbi"
IncludePath #Dir + "sub"
IncludePath ""
IncludePath #PB_Compiler_Home + "Include" + #Dir
IncludePath "\"
IncludePath
XIncludeFile #PB_Compiler_Home + "Include\a.pbi"
@@include@@
#Inner = "x"
IncludePath "C:/other/"
Class Shared
  v.l
EndClass
