XIncludeFile "lib\ok.pbi"
IncludeFile "lib\missing.pbi"
Debug 1
