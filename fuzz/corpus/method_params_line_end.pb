Class A
z A()
EndClass
Procedure A.A(&
  This = 0
EndProcedure
