IncludePath "lib"
XIncludeFile "a.pbi"
IncludePath ""
XIncludeFile "b.pbi"
