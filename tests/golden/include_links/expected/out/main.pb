XIncludeFile "@SCRATCH@/out/gfx.pbi"
; XIncludeFile "@SCRATCH@/out/soft.pbi"
; XIncludeFile "@SCRATCH@/out/hard.pbi"
IncludeFile "@SCRATCH@/out/gfx.pbi"
IncludeFile "@SCRATCH@/out/gfx.pbi"
Debug gfx 
