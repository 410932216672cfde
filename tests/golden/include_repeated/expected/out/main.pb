XIncludeFile "out/dialog.pbi"
IncludeFile "out/dialog_2.pbi"
#Second = 1
IncludeFile "out/dialog_2.pbi"
; XIncludeFile "out/dialog.pbi" 
