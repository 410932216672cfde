Debug #PB_Compiler_File
#Here = #PB_Compiler_FilePath
Debug #PB_Compiler_Filename + " in " + #Here
IncludeBinary #PB_Compiler_FilePath + "logo.png"
IncludePath #PB_Compiler_FilePath + "more/"
XIncludeFile "leaf.pbi"
