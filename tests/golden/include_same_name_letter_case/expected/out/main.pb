XIncludeFile "@SCRATCH@/out/Ά.pbi"
; XIncludeFile "@SCRATCH@/out/ά.pbi"
XIncludeFile "@SCRATCH@/out/𐐀𐐁.pbi"
; XIncludeFile "@SCRATCH@/out/𐐨𐐩.pbi" 
