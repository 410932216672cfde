Class Point
  Point(x.l)
  x.l
EndClass

Class Pixel Extends Point
  Pixel()
EndClass

Procedure Pixel.Pixel()
  ; the colour first
  This\x = 0
EndProcedure
