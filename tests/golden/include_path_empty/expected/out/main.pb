IncludePath "out/"
XIncludeFile "out/a.pbi"
IncludePath "out/"
XIncludeFile "out/b.pbi" 
