Class Shape
  Area.d()
  Count()
EndClass

Procedure.i Shape.Count()
EndProcedure

Procedure Shape.Area()
EndProcedure
