; master
IncludePath "@SCRATCH@/out/"
IncludeFile "@SCRATCH@/out/x.pbi"
; XIncludeFile "@SCRATCH@/out/y.pbi" : Debug "again"
; XIncludeFile "@SCRATCH@/out/x.pbi"
Debug "done" 
