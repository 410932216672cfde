x = 1
XIncludeFile "a.pbi"
