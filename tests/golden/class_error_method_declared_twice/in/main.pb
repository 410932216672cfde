Class Shape
  Draw()
  Area.d()
  draw(x.l)
  id.l
EndClass
