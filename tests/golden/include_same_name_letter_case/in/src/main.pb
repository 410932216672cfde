XIncludeFile "Ά.pbi"
XIncludeFile "ά.pbi"
XIncludeFile "𐐀𐐁.pbi"
XIncludeFile "𐐨𐐩.pbi"
