; Shapes without methods
Interface Point
  Release() : EndInterface : Structure sPoint : *vt.l : x.l ; across
  y.l
EndStructure : Declare ConstructPoint() : Declare Point_Release(*this): Global _VT_Point

Interface Circle Extends Point
  overloaded_Release() : EndInterface : Structure sCircle Extends sPoint : radius.d
  title$
  *next
EndStructure : Declare ConstructCircle() : Declare Circle_Release(*this): Global _VT_Circle

x = 1 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructPoint()
  Protected *this.sPoint = AllocateStructure(sPoint)
  Protected *thisM.Point = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Point And SizeOf(Point)
    _VT_Point = AllocateMemory(SizeOf(Point)) ; Global virtual table
    CompilerIf Defined(Point_Release, #PB_Procedure)
      PokeI(_VT_Point + OffsetOf(Point\Release()), @Point_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Point
  CompilerIf Defined(Point_Point, #PB_Procedure) = #True
    Point_Point(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure

Procedure ConstructCircle()
  Protected *this.sCircle = AllocateStructure(sCircle)
  Protected *thisM.Circle = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Circle And SizeOf(Circle)
    _VT_Circle = AllocateMemory(SizeOf(Circle)) ; Global virtual table
    CompilerIf Defined(Point_Release, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Point_Release())
    CompilerEndIf
    CompilerIf Defined(Circle_Release, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Circle_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Circle
  CompilerIf Defined(Circle_Circle, #PB_Procedure) = #True
    Circle_Circle(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure Point_Release(*this)
EndProcedure 


Procedure Circle_Release(*this)
  CompilerIf Defined(Point_Release, #PB_Procedure) : Point_Release(*this) : CompilerEndIf
EndProcedure 

