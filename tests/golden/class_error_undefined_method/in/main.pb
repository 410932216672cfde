Class Shape
  Draw()
  Area()
EndClass

Procedure Shape.Draw()
EndProcedure
