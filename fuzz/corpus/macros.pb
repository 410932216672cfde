Macro Square(x)
  ((x) * (x))
EndMacro
Macro New
  NewObject
EndMacro
Macro Yes : #True : EndMacro
Class Thing
  Thing()
EndClass
Procedure Thing.Thing() : EndProcedure
t.Thing = New Thing
Debug Square(3) + Yes
Dim values.l(10)
Macro Broken
Debug 1
