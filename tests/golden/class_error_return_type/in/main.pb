Class Shape
  Shape.l(x.l) ; typed
EndClass
