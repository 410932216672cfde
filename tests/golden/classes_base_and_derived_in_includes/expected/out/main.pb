XIncludeFile "@SCRATCH@/out/base.pbi"
XIncludeFile "@SCRATCH@/out/derived.pbi"
Procedure Shape_Draw(*this.sShape ) : Protected *thisM.Shape = *this
EndProcedure
Procedure Circle_Draw(*this.sCircle ) : Protected *thisM.Circle = *this
EndProcedure 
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

Procedure ConstructCircle()
  Protected *this.sCircle = AllocateStructure(sCircle)
  Protected *thisM.Circle = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Circle And SizeOf(Circle)
    _VT_Circle = AllocateMemory(SizeOf(Circle)) ; Global virtual table
    CompilerIf Defined(Shape_Release, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Shape_Release())
    CompilerEndIf
    CompilerIf Defined(Circle_Draw, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Draw()), @Circle_Draw())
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


Procedure Shape_Release(*this)
EndProcedure 


Procedure Circle_Release(*this)
  CompilerIf Defined(Shape_Release, #PB_Procedure) : Shape_Release(*this) : CompilerEndIf
EndProcedure 

