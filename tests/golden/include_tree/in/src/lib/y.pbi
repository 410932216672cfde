; y
IncludeFile "x.pbi"
Global y = 2
