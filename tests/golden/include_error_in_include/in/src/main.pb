IncludePath "lib"
XIncludeFile "defs.pbi"
Debug #Title
