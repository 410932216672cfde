Macro New : NewObject : EndMacro
Macro Del : DeleteObject : EndMacro
If #True
  Macro One : 1 : EndMacro
  x = 1
EndIf
y = 2 
