XIncludeFile "@SCRATCH@/out/Ά.pbi"
XIncludeFile "@SCRATCH@/out/ά_2.pbi"
XIncludeFile "@SCRATCH@/out/𐐀𐐁.pbi"
XIncludeFile "@SCRATCH@/out/𐐨𐐩_2.pbi" 
