DeclareModule Shapes
  Class Shape
    name$
  EndClass
EndDeclareModule

DeclareModule Solids
  Class Cube Extends Shape
    side.d
  EndClass
EndDeclareModule
