Class Pt
  Pt(x.l = 0, s.s = "a,b)")
  x.l
EndClass
Procedure Pt.Pt(x.l = 0, s.s = "a,b)")
  This\x = x
EndProcedure
a.Pt = NewObject Pt
b.Pt = NewObject Pt(1) : c.Pt = NewObject pt ; lower case
*d.Pt = NewObject Pt(2, "q")
h.Pt = NewObject Pt