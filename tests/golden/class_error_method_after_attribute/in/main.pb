Class Shape
  Draw()
  x.l
  Area.d()
EndClass
