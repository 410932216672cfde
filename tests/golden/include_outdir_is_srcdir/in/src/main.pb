XIncludeFile "lib\x.pbi"
XIncludeFile "a.pbi"
Debug 1
