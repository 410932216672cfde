Class Grid
  Grid(n.l)
  Cell.l(i.l)
  Sum.l()
  *cells.Long
  items.l[4]
EndClass
Procedure Grid.Grid(n.l)
  Dim arr.l(n)
  arr.l(0) = n
  NewList shapes.Grid()
  This\items[0] = Grid.Cell(1)
  *this\cells = AllocateMemory(n)
EndProcedure
Procedure.l Grid.Cell(i.l)
  If This = *other : EndIf
  ProcedureReturn PeekL(->cells + i) + This\Sum() + *this\items[1]->x
EndProcedure
Procedure.l Grid.Sum()
  shapes()->Cell(2)
  With This
    ProcedureReturn \items[2]
  EndWith
EndProcedure
Procedure Grid.Missing()
EndProcedure
