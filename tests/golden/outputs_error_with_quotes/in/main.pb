Class Shape
  Shape.l(x.s = "a")
EndClass
