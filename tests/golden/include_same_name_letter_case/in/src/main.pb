XIncludeFile "Ά.pbi"
XIncludeFile "other/ά.pbi"
XIncludeFile "𐐀𐐁.pbi"
XIncludeFile "other/𐐨𐐩.pbi"
