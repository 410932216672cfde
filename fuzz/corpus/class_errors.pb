Class A
  Class B
EndClass
EndClass
Class A
EndClass
Class C Extends Nowhere
  x.l
  Go()
EndClass
Dim This(3)
#S = "a"
#s = "b"
