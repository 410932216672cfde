Class Abstract Shape
  Draw()
  Area.d()
  title$
  *next
EndClass
Class Circle
  Extends Shape
  Circle(r.l = 1)
  Draw()
  Force Area.d()
  Release()
  r.l
  name.s{16}
  list.l[4]
EndClass
Class Square
  Flex Spin(a.f)
EndClass
Procedure Circle.Circle(r.l = 1)
  This\r = r
EndProcedure
Procedure Circle\Draw()
  Shape.Draw()
  This\Draw() : *this\r = 2 : This->Area()
  DeleteObject This\next
EndProcedure
Procedure.d Circle.Area()
  ProcedureReturn 3.14 * ->r * ->r
EndProcedure
Procedure Circle.Release()
  Debug "bye"
EndProcedure
Procedure Shape.Draw() : EndProcedure
Procedure Square.Spin(a.f)
  ->Draw()
EndProcedure
Procedure.d Shape.Area() : EndProcedure
*c.Circle = NewObject Circle
shapes()->Draw()
DeleteObject *c
