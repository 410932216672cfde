Class Shape
EndClass

Class shape
EndClass
