; master
IncludePath "out/"
IncludeFile "out/x.pbi"
; XIncludeFile "out/y.pbi" : Debug "again"
; XIncludeFile "out/X.PBI"
Debug "done" 
