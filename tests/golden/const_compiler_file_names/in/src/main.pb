Debug #PB_Compiler_File
Debug #PB_Compiler_Filename
Debug #PB_Compiler_FilePath
XIncludeFile "lib/deep/inner.pbi"
