x = 1
IncludeFile "pipe.pbi"
