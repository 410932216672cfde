Class A
  A()
EndClass
Procedure A.A()
  This = 0
EndProcedure
