; x
XIncludeFile "y.pbi"
Global x = 1
