; x
XIncludeFile "out/y.pbi"
Global x = 1 
