Class Shape
  Move(dx.l, dy.l)
EndClass

; the types are part of the parameters
Procedure Shape.Move(dx, dy)
EndProcedure
