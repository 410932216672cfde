Class Abstract Shape
  Shape()
  Fixed Name.s()
  Draw()
  Area.d()
  id.l
EndClass

Class Circle Extends Shape
  Circle(r.d)
  Draw()
  Force Area.d()
  Release()
  radius.d
EndClass

Class Square Extends Shape
  Square()
  Draw()
  Area.d()
  side.d
EndClass

Procedure Shape.Shape()
  This\id = 7
EndProcedure

Procedure.s Shape.Name()
  ProcedureReturn "shape " + Str(This\id)
EndProcedure

Procedure Circle.Circle(r.d)
  ; the base constructor runs first
  ->radius = r
EndProcedure

Procedure Circle.Draw()
  Debug This\Name() + " r=" + StrD(->radius)
  Debug Shape.Name()
EndProcedure

Procedure.d Circle.Area()
  ProcedureReturn 3.14 * ->radius * ->radius
EndProcedure

Procedure Circle.Release()
  Debug "circle released"
EndProcedure

Procedure Square.Square()
  This\Base()
  ->side = 2
EndProcedure

Procedure Square.Draw()
  Protected *inner.Circle = NewObject Circle(0.5)
  *inner\Draw()
  DeleteObject *inner
  Debug ->Area()
EndProcedure

Procedure.d Square.Area()
  ProcedureReturn ->side * ->side
EndProcedure

*c.Circle = NewObject Circle(2.0)
s.Square = NewObject Square
*c->Draw()
s\Draw()
Debug s\Area() + *c->Area()
DeleteObject *c
DeleteObject s
