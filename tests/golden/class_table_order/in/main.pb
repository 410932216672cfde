Class A
  Draw()
EndClass
Class B
EndClass
Procedure A.Draw()
EndProcedure
Class C
EndClass
