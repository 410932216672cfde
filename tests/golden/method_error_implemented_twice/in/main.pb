Class Shape
  Draw()
EndClass

Procedure Shape.Draw()
EndProcedure

Procedure shape.draw()
EndProcedure
