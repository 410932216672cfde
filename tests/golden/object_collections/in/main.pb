; A stock of named items: strings, a list, a map and an array live in the object
Class Stock
  Stock(title.s)
  Add(name.s, count.l)
  Flex Total.l()
  title.s
  List names.s()
  Map counts.l()
  Array shelves.l(3)
EndClass

Class Store Extends Stock
  Store(title.s)
  Total.l()
  list *owners.Stock()
EndClass

Procedure Stock.Stock(title.s)
  This\title = title
  AddElement(This\names())
EndProcedure

Procedure Stock.Add(name.s, count.l)
  AddElement(->names())
  ->names() = name
  ->counts(name) = count
  *this\shelves(0) + count
EndProcedure

Procedure.l Stock.Total()
  Protected sum.l
  ForEach This\names()
    sum + This\counts(->names())
  Next
  ProcedureReturn sum
EndProcedure

Procedure Store.Store(title.s)
  This\Base(title)
  AddElement(->Owners())
  This\Add("box", 1)
EndProcedure

Procedure.L Store.Total()
  ProcedureReturn ListSize(->owners()) + ->shelves(0) + Stock.Total()
EndProcedure

Procedure MakeStore(title.s)
  ProcedureReturn NewObject Store(title)
EndProcedure

*s.Store = MakeStore("north")
*s\Add("pens", 3)
Debug *s\Total()
Debug SizeOf(Store) - OffsetOf(Stock\names)
DeleteObject *s
