; Tessalin example: a module that holds a small class hierarchy.
DeclareModule Shapes
  Class Abstract Shape            ; public: Shapes::Shape outside the module
    Shape(name.s)
    Area.d()
    Flex Describe()
    name$
  EndClass

  Class Circle Extends Shape      ; the base is a class of the same module
    Circle(r.d)
    Area.d()
    radius.d
  EndClass
EndDeclareModule

Module Shapes                     ; the methods are implemented inside the module
  Procedure Shape.Shape(name.s)
    This\name$ = name
  EndProcedure

  Procedure Shape.Describe()
    Debug This\name$ + ": area " + StrD(->Area(), 2)
  EndProcedure

  Procedure Circle.Circle(r.d)
    This\Base("circle")
    This\radius = r
  EndProcedure

  Procedure.d Circle.Area()
    ProcedureReturn #PI * This\radius * This\radius
  EndProcedure
EndModule
