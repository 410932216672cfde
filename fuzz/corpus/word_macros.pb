Macro New
  NewObject
EndMacro
Macro Gone : DeleteObject : EndMacro
Macro Cls : Class : EndMacro
Macro Two(a, b) : a + b : EndMacro
Macro New : NewObject : EndMacro
Class Thing
  Thing()
EndClass
Procedure Thing.Thing() : EndProcedure
t.Thing = New Thing
Gone t
Debug New(1)
