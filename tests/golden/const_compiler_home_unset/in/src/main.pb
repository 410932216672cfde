#H = #PB_Compiler_Home
Debug #H, #PB_Compiler_Home, #PB_Compiler_File
