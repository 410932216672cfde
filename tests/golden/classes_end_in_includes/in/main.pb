XIncludeFile "b.pbi"
XIncludeFile "a.pbi"
