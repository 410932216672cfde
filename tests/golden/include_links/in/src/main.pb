XIncludeFile "lib/gfx.pbi"
XIncludeFile "soft.pbi"
XIncludeFile "hard.pbi"
IncludeFile "soft.pbi"
IncludeFile "hard.pbi"
Debug gfx
