Class Shape
  Draw()
EndClass
