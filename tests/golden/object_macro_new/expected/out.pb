Macro New
  NewObject
EndMacro

Interface Point
  Point(x.l)
  Copy.i()
  Release() : EndInterface : Structure sPoint : *vt.l : x.l
EndStructure : Declare ConstructPoint(x.l) : Declare Point_Release(*this): Global _VT_Point

Procedure Point_Point(*this.sPoint, x.l ) : Protected *thisM.Point = *this
  *this\x = x
EndProcedure

Procedure.i Point_Copy(*this.sPoint ) : Protected *thisM.Point = *this
  Protected *p.Point = constructPoint(*this\x)
  ProcedureReturn *p
EndProcedure

p.Point = constructPoint(4)
*q.Point = p\Copy()
p\Release() : FreeStructure(p) : p = 0 
r.Point = constructPoint(5) 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructPoint(x.l)
  Protected *this.sPoint = AllocateStructure(sPoint)
  Protected *thisM.Point = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Point And SizeOf(Point)
    _VT_Point = AllocateMemory(SizeOf(Point)) ; Global virtual table
    CompilerIf Defined(Point_Point, #PB_Procedure)
      PokeI(_VT_Point + OffsetOf(Point\Point()), @Point_Point())
    CompilerEndIf
    CompilerIf Defined(Point_Copy, #PB_Procedure)
      PokeI(_VT_Point + OffsetOf(Point\Copy()), @Point_Copy())
    CompilerEndIf
    CompilerIf Defined(Point_Release, #PB_Procedure)
      PokeI(_VT_Point + OffsetOf(Point\Release()), @Point_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Point
  CompilerIf Defined(Point_Point, #PB_Procedure) = #True
    Point_Point(*this, x)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure Point_Release(*this)
EndProcedure 

