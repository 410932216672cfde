DeclareModule Shapes
EndDeclareModule

Module Shapes
  Class Counter
    n.l
  EndClass
EndModule

c.Counter = NewObject Shapes::Counter
