Class Shape
  Shape(a.l, b.l)
  Draw()
  Flex Move(d.l)
  x.l
EndClass

Class Circle Extends Shape
  Circle()
  Move(d.l)
  r.l
EndClass

Procedure Shape.Shape(a.l, b.l)
  This\x = a + b
EndProcedure

Procedure Shape.Draw()
  Debug This\x
EndProcedure

Procedure Shape.Move(d.l)
  This\x + d
EndProcedure

Procedure Circle.Circle()
  This\Base(1, 2)
  This\r = 1
  *this\r = 1
  ->r = 1
EndProcedure

Procedure Circle.Move(d.l)
  Protected obj.Shape = *this
  Protected x
  This\Draw()
  *this\Draw()
  This->Draw()
  ->Draw()
  x = ->r * 2
  If ->r > 0
    obj->Draw()
  EndIf
  Shape.Move(d)
  Shape.Draw()
  Dim a.l(3)
  a.l(1) = d
  NewList shapes.Shape()
  ForEach shapes()
    shapes()->Draw()
  Next
EndProcedure

c.Circle = NewObject Circle
c->Move(3)
DeleteObject c
