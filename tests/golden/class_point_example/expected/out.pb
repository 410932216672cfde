Interface Point
  Point(x.l, y.l)
  Move(dx.l, dy.l)
  Release() : EndInterface : Structure sPoint : *vt.l : x.l
  y.l
EndStructure : Declare ConstructPoint(x.l,y.l) : Declare Point_Release(*this): Global _VT_Point

Procedure Point_Point(*this.sPoint, x.l, y.l ) : Protected *thisM.Point = *this
  *this\x = x
  *this\y = y
EndProcedure

Procedure Point_Move(*this.sPoint, dx.l, dy.l ) : Protected *thisM.Point = *this
  *this\x + dx
  *this\y + dy
EndProcedure

p.Point = constructPoint(1, 2)
p\Move(1, 2) 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructPoint(x.l,y.l)
  Protected *this.sPoint = AllocateStructure(sPoint)
  Protected *thisM.Point = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Point And SizeOf(Point)
    _VT_Point = AllocateMemory(SizeOf(Point)) ; Global virtual table
    CompilerIf Defined(Point_Point, #PB_Procedure)
      PokeI(_VT_Point + OffsetOf(Point\Point()), @Point_Point())
    CompilerEndIf
    CompilerIf Defined(Point_Move, #PB_Procedure)
      PokeI(_VT_Point + OffsetOf(Point\Move()), @Point_Move())
    CompilerEndIf
    CompilerIf Defined(Point_Release, #PB_Procedure)
      PokeI(_VT_Point + OffsetOf(Point\Release()), @Point_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Point
  CompilerIf Defined(Point_Point, #PB_Procedure) = #True
    Point_Point(*this, x, y)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure Point_Release(*this)
EndProcedure 

