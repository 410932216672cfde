Debug 1
XIncludeFile "ü.pbi"
