XIncludeFile "shape.pbi"
Class Circle
  r.d
EndClass
