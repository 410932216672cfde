XIncludeFile "@SCRATCH@/out/dialog.pbi"
IncludeFile "@SCRATCH@/out/dialog_2.pbi"
#Second = 1
IncludeFile "@SCRATCH@/out/dialog_2.pbi"
; XIncludeFile "@SCRATCH@/out/dialog.pbi" 
