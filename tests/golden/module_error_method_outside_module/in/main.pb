DeclareModule Shapes
  Class Point
    Move(dx.l)
    x.l
  EndClass
EndDeclareModule

Module Shapes
EndModule

Procedure Point.Move(dx.l)
  This\x + dx
EndProcedure
