Macro New
  NewObject
EndMacro

Class Point
  Point(x.l)
  Copy.i()
  x.l
EndClass

Procedure Point.Point(x.l)
  This\x = x
EndProcedure

Procedure.i Point.Copy()
  Protected *p.Point = New Point(->x)
  ProcedureReturn *p
EndProcedure

p.Point = New Point(4)
*q.Point = p\Copy()
DeleteObject p
r.Point = new Point(5)
