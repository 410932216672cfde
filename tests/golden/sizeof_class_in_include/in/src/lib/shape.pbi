Class Shape
  x.l
  name.s
EndClass
