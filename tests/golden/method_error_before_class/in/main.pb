Procedure Shape.Draw()
EndProcedure

Class Shape
  Draw()
EndClass
