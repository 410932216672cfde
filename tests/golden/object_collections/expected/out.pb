; A stock of named items: strings, a list, a map and an array live in the object
Interface Stock
  Stock(title.s)
  Add(name.s, count.l)
  Total.l()
  Release() : EndInterface : Structure sStock : *vt.l : title.s
  List names.s()
  Map counts.l()
  Array shelves.l(3)
EndStructure : Declare ConstructStock(title.s) : Declare Stock_Release(*this): Global _VT_Stock

Interface Store Extends Stock
  Store(title.s)
  overloaded_Total.l()
  overloaded_Release() : EndInterface : Structure sStore Extends sStock : list *owners.Stock()
EndStructure : Declare ConstructStore(title.s) : Declare Store_Release(*this): Global _VT_Store

Procedure Stock_Stock(*this.sStock, title.s ) : Protected *thisM.Stock = *this
  *this\title = title
  AddElement(*this\names())
EndProcedure

Procedure Stock_Add(*this.sStock, name.s, count.l ) : Protected *thisM.Stock = *this
  AddElement(*this\names())
  *this\names() = name
  *this\counts(name) = count
  *this\shelves(0) + count
EndProcedure

Procedure.l Stock_Total(*this.sStock ) : Protected *thisM.Stock = *this
  Protected sum.l
  ForEach *this\names()
    sum + *this\counts(*this\names())
  Next
  ProcedureReturn sum
EndProcedure

Procedure Store_Store(*this.sStore, title.s ) : Protected *thisM.Store = *this
  *thisM\Stock(title)
  AddElement(*this\Owners())
  *thisM\Add("box", 1)
EndProcedure

Procedure.L Store_Total(*this.sStore ) : Protected *thisM.Store = *this
  ProcedureReturn ListSize(*this\owners()) + *this\shelves(0) + Stock_Total (*this)
EndProcedure

Procedure MakeStore(title.s)
  ProcedureReturn constructStore(title)
EndProcedure

*s.Store = MakeStore("north")
*s\Add("pens", 3)
Debug *s\Total()
Debug SizeOf (sStore) - OffsetOf (sStock\names)
*s\Release() : FreeStructure(*s) : *s = 0 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructStock(title.s)
  Protected *this.sStock = AllocateStructure(sStock)
  Protected *thisM.Stock = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Stock And SizeOf(Stock)
    _VT_Stock = AllocateMemory(SizeOf(Stock)) ; Global virtual table
    CompilerIf Defined(Stock_Stock, #PB_Procedure)
      PokeI(_VT_Stock + OffsetOf(Stock\Stock()), @Stock_Stock())
    CompilerEndIf
    CompilerIf Defined(Stock_Add, #PB_Procedure)
      PokeI(_VT_Stock + OffsetOf(Stock\Add()), @Stock_Add())
    CompilerEndIf
    CompilerIf Defined(Stock_Total, #PB_Procedure)
      PokeI(_VT_Stock + OffsetOf(Stock\Total()), @Stock_Total())
    CompilerEndIf
    CompilerIf Defined(Stock_Release, #PB_Procedure)
      PokeI(_VT_Stock + OffsetOf(Stock\Release()), @Stock_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Stock
  CompilerIf Defined(Stock_Stock, #PB_Procedure) = #True
    Stock_Stock(*this, title)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure

Procedure ConstructStore(title.s)
  Protected *this.sStore = AllocateStructure(sStore)
  Protected *thisM.Store = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Store And SizeOf(Store)
    _VT_Store = AllocateMemory(SizeOf(Store)) ; Global virtual table
    CompilerIf Defined(Stock_Stock, #PB_Procedure)
      PokeI(_VT_Store + OffsetOf(Store\Stock()), @Stock_Stock())
    CompilerEndIf
    CompilerIf Defined(Stock_Add, #PB_Procedure)
      PokeI(_VT_Store + OffsetOf(Store\Add()), @Stock_Add())
    CompilerEndIf
    CompilerIf Defined(Stock_Release, #PB_Procedure)
      PokeI(_VT_Store + OffsetOf(Store\Release()), @Stock_Release())
    CompilerEndIf
    CompilerIf Defined(Store_Store, #PB_Procedure)
      PokeI(_VT_Store + OffsetOf(Store\Store()), @Store_Store())
    CompilerEndIf
    CompilerIf Defined(Store_Total, #PB_Procedure)
      PokeI(_VT_Store + OffsetOf(Store\Total()), @Store_Total())
    CompilerEndIf
    CompilerIf Defined(Store_Release, #PB_Procedure)
      PokeI(_VT_Store + OffsetOf(Store\Release()), @Store_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Store
  CompilerIf Defined(Store_Store, #PB_Procedure) = #True
    Store_Store(*this, title)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure Stock_Release(*this)
EndProcedure 


Procedure Store_Release(*this)
  CompilerIf Defined(Stock_Release, #PB_Procedure) : Stock_Release(*this) : CompilerEndIf
EndProcedure 

