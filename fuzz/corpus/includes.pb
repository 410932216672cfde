XIncludeFile "inc.pbi"
IncludeFile "inc.pbi"
IncludeFile "missing.pbi"
c.Counter = NewObject Counter
c->Add(1)
@@include@@
Class Counter
  Add(n.l)
  total.l
EndClass
Procedure Counter.Add(n.l)
  This\total + n
EndProcedure
XIncludeFile "main.pb"
