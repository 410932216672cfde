Class Shape
  Shape()
EndClass

Class Circle Extends SHAPE
  r.d
EndClass
