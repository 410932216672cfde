Class Base1
  Base1(a.l)
  Fixed Go()
  v.l
EndClass
Class Kid Extends Base1
  Kid(a.l, b.s)
  Go()
EndClass
Procedure Base1.Base1(a.l)
  This\v = a
EndProcedure
Procedure Base1.Go()
EndProcedure
Procedure Kid.Kid(a.l, b.s)
  ; the base first
  This\Base(a)
  Dim arr.l(3)
  arr.l(1) = Base1.Go()
EndProcedure
Procedure Kid.Go()
  Protected x = *this\v
EndProcedure
k.Kid = NewObject Kid(1, "x")
