XIncludeFile "@SCRATCH@/out/shape.pbi"
size = SizeOf (sShape) + SizeOf (Long)
offset = OffsetOf (sShape\name)
CompilerIf Defined(Shape, #PB_Interface)
  Debug size
CompilerEndIf 
; ------------------------------- OOP Constructors, etc. -------------------------------


Procedure Shape_Release(*this)
EndProcedure 

