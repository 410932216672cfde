; y
; IncludeFile "@SCRATCH@/out/x.pbi"
Global y = 2 
