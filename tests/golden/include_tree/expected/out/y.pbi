; y
; IncludeFile "out/x.pbi"
Global y = 2 
