Class Point
  Point(x.l, y.l)
  Move(dx.l, dy.l)
  x.l
  y.l
EndClass

Procedure Point.Point(x.l, y.l)
  This\x = x
  This\y = y
EndProcedure

Procedure Point.Move(dx.l, dy.l)
  This\x + dx
  This\y + dy
EndProcedure

p.Point = NewObject Point(1, 2)
p->Move(1, 2)
