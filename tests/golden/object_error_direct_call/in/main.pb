Class Shape
  Draw()
  Size()
EndClass

Procedure Shape.Size()
  Shape.Draw()
  Shape.Area()
EndProcedure
