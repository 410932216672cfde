XIncludeFile "out/Ά.pbi"
; XIncludeFile "out/ά.pbi"
XIncludeFile "out/𐐀𐐁.pbi"
; XIncludeFile "out/𐐨𐐩.pbi" 
