IncludeFile "alias.pbi"
Global b = 2
