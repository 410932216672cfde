Class Shape
  Move(dx.l, dy.l)
EndClass

; a header continued after a comma: only its own line holds the parameters
Procedure Shape.Move(dx.l,
                     dy.l)
EndProcedure
