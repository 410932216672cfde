; Shapes: an abstract base class and two classes derived from it.

Class Abstract Shape
  Shape(name.s)
  Area.d()
  Flex Describe()
  name$
EndClass

Procedure Shape.Shape(name.s)
  This\name$ = name
EndProcedure

Procedure Shape.Describe()
  Debug This\name$ + ": area " + StrD(->Area(), 2)
EndProcedure

Class Circle Extends Shape
  Circle(r.d)
  Area.d()
  radius.d
EndClass

Procedure Circle.Circle(r.d)
  This\Base("circle")
  This\radius = r
EndProcedure

Procedure.d Circle.Area()
  ProcedureReturn #PI * This\radius * This\radius
EndProcedure

Class Square Extends Shape
  Square(side.d)
  Area.d()
  Describe()
  side.d
EndClass

Procedure Square.Square(side.d)
  This\Base("square")
  This\side = side
EndProcedure

Procedure.d Square.Area()
  ProcedureReturn This\side * This\side
EndProcedure

Procedure Square.Describe()
  Shape.Describe()
  Debug "  with sides of " + StrD(This\side, 2)
EndProcedure
