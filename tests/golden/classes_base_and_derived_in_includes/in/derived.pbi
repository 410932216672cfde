Class Circle Extends Shape
  Draw()
EndClass
