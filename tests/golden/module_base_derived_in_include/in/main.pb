; Base and derived class of one module, their methods in a file included inside the module
DeclareModule Shapes
  Class Shape
    Shape(name.s)
    Flex Describe()
    name$
  EndClass

  Class Circle Extends Shape
    Circle(r.d)
    radius.d
  EndClass
EndDeclareModule

Module Shapes
  Class Counter
    Count()
    n.l
  EndClass
  XIncludeFile "shapes_impl.pbi"
EndModule

UseModule Shapes
Define *c.Circle = NewObject Circle(1.5)
*c\Describe()
Define *s.Shapes::Shape = NewObject Shapes::Shape("plain")
