x = 1
IncludeFile "nul.pbi"
