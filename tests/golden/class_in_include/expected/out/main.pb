XIncludeFile "@SCRATCH@/out/shapes.pbi"

Procedure Shape_Draw(*this.sShape ) : Protected *thisM.Shape = *this
EndProcedure 
; ------------------------------- OOP Constructors, etc. -------------------------------


Procedure Shape_Release(*this)
EndProcedure 

