XIncludeFile "lib/gfx.pbi"
XIncludeFile "missing/gfx.pbi"
InitGfx()
