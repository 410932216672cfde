XIncludeFile "a\dialog.pbi"
IncludeFile "dialog.pbi"
#Second = 1
IncludeFile "dialog.pbi"
XIncludeFile "dialog.pbi"
