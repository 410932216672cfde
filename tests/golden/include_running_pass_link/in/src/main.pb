IncludeFile "a.pbi"
Debug a + b
