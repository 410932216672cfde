XIncludeFile "a.pbi"
Debug a
x = NewObject Shape
