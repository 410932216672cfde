XIncludeFile "@SCRATCH@/out/shape.pbi"
size = SizeOf (sShape) + SizeOf (Long)
offset = OffsetOf (sShape\name)
CompilerIf Defined(Shape, #PB_Interface)
  Debug size
CompilerEndIf 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructShape()
  Protected *this.sShape = AllocateStructure(sShape)
  Protected *thisM.Shape = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Shape And SizeOf(Shape)
    _VT_Shape = AllocateMemory(SizeOf(Shape)) ; Global virtual table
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

