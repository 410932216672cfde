Macro New : NewObject : EndMacro
Macro Del : DeleteObject : EndMacro
If #True
Macro One : 1 : EndMacro
x = One
EndIf
y = 2
