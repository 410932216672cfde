Class Point
  Point(x.l, y.l)
  Move(dx.l, dy.l)
  Length.d()
  x.l
  y.l
EndClass

Procedure Point.Point(x.l, y.l)
  This\x = x : This\y = y
EndProcedure
Procedure Point.Move(dx.l, dy.l)
  This\x + dx
  ->y + dy
EndProcedure
Procedure.d Point.Length()
  ProcedureReturn Sqr(This\x * This\x + ->y * ->y)
EndProcedure

p.Point = NewObject Point(1, 2)
p->Move(3, 4)
Debug p->Length()
Debug SizeOf(Point) + OffsetOf(Point\y)
If Defined(Point, #PB_Class) : Debug "yes" : EndIf
DeleteObject p
