Class A
EndClass
Class B
EndClass
Class C Extends A
  Extends B
EndClass
