DeclareModule Shapes
  Class Point
    x.l
  EndClass
EndDeclareModule

p.Shapes::Point = NewObject Shapes::Point
