Class Shape
  Draw()
  x.l

Class Circle
  r.d
EndClass
