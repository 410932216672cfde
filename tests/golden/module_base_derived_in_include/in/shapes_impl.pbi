Procedure Shape.Shape(name.s)
  This\name$ = name
EndProcedure

Procedure Shape.Describe()
  Debug This\name$
EndProcedure

Procedure Circle.Circle(r.d)
  This\Base("circle")
  This\radius = r
EndProcedure

Procedure Counter.Count()
  This\n + 1
  Protected *c.Circle = NewObject Circle(This\n)
EndProcedure
