Class Shape
  x.l
EndClass
EndClass
