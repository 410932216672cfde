; the shapes
Class Shape
  Draw()
  x.l
