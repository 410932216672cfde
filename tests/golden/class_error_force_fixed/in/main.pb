Class Shape
  Fixed Draw()
EndClass

Class Circle Extends shape
  Force Draw()
EndClass
