Class Abstract Shape
  Draw()
EndClass

Class Circle Extends Shape
EndClass
