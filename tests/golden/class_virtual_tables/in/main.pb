Class Shape
  Flex Draw()
  Area.d()
EndClass

Class Circle Extends Shape
  Draw()
  Force Area.d()
  radius.d
EndClass

Class Square Extends Shape
EndClass

Procedure Shape.Draw()
EndProcedure

Procedure.d Shape.Area()
  ProcedureReturn 0
EndProcedure

Procedure Circle.Draw()
EndProcedure

Procedure.d Circle.Area()
  ProcedureReturn This\radius * This\radius
EndProcedure
