Class Abstract Shape
  Draw()
  Area.d()
  name$
EndClass
Class Box Extends Shape
  Box(w.l, h.l)
  Draw()
  Area.d()
  w.l
  h.l
EndClass
Procedure Shape.Draw() : EndProcedure
Procedure.d Shape.Area() : EndProcedure
Procedure Box.Box(w.l, h.l)
  This\w = w : This\h = h
EndProcedure
Procedure Box.Draw()
  Shape.Draw()
EndProcedure
Procedure.d Box.Area()
  ProcedureReturn ->w * ->h
EndProcedure
b.Box = NewObject Box(2, 3)
Debug b->Area()
