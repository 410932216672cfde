Procedure Foo(a, b)
  If (x)
    x = a + b
  EndIf
EndProcedure 
