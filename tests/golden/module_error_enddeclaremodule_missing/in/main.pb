DeclareModule Shapes
  Declare Area()

Module Shapes
  Procedure Area()
  EndProcedure
EndModule
