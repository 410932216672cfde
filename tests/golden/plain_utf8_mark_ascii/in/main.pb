If a
b = 1
EndIf
