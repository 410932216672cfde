XIncludeFile "ok.pbi"
XIncludeFile "bad.pbi"
Debug 2
