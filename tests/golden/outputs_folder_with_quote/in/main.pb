XIncludeFile "a.pbi"
