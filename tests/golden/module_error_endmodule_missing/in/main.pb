DeclareModule Shapes
  Declare Area()
EndDeclareModule

Module Shapes
  Procedure Area()
  EndProcedure
