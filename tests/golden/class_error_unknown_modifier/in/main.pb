Class Shape
  Draw()
  Flx Move(x.l)
EndClass
