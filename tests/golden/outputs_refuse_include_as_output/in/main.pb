XIncludeFile "lib/a.pbi"
Debug 1
