IncludeFile "b.pbi"
Global a = 1
