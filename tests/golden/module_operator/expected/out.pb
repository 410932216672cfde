; Module items named with the module operator "::"
DeclareModule Config
#Mode = 2
Structure Point
  x.l
  y.l
EndStructure
Global count
Declare.s Describe(*p.Point)
EndDeclareModule

Module Config
Procedure.s Describe(*p.Point)
  count + 1
  ProcedureReturn Str(*p\x) + "," + Str(*p\y)
EndProcedure
EndModule

Procedure Show(*p.Config::Point)
  Debug Config::Describe(*p) + " mode " + Str(Config::#Mode)
EndProcedure

Define pt.Config::Point
NewList points.Config::Point()
pt\x = Config::#Mode * 2
If Config::#Mode = 2 And Config::count = 0
  Show(@pt)
EndIf
Debug "Config::Describe(@pt)" ; Config::#Mode stays in the comment
Debug Config::count 
