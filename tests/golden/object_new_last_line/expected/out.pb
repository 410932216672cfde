Interface Shape
  Draw()
Release() : EndInterface : Structure sShape : *vt : EndStructure : Declare ConstructShape() : Declare Shape_Release(*this): Global _VT_Shape
Procedure Shape_Draw(*this.sShape ) : Protected *thisM.Shape = *this
EndProcedure
s.Shape = constructShape() 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructShape()
  Protected *this.sShape = AllocateStructure(sShape)
  Protected *thisM.Shape = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Shape And SizeOf(Shape)
    _VT_Shape = AllocateMemory(SizeOf(Shape)) ; Global virtual table
    CompilerIf Defined(Shape_Draw, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Draw()), @Shape_Draw())
    CompilerEndIf
    CompilerIf Defined(Shape_Release, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Release()), @Shape_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Shape
  CompilerIf Defined(Shape_Shape, #PB_Procedure) = #True
    Shape_Shape(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure Shape_Release(*this)
EndProcedure 

