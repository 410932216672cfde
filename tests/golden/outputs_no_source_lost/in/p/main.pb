XIncludeFile "sub/x.pbi"
XIncludeFile "x.pbi"
