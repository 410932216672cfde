; Grüße “quoted” €
Class Kase
  Essen()
  näme$
EndClass
Procedure Kase.Essen()
  Debug "été …" + ~" \t"
  xé = 1
EndProcedure
k.Kase = NewObject Kase
