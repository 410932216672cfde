Class B
EndClass
