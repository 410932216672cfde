XIncludeFile "a.pbi"
XIncludeFile "b.pbi"
