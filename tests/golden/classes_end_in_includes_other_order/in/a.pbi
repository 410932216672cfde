Class A
EndClass
