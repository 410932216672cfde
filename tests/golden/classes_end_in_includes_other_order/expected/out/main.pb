XIncludeFile "@SCRATCH@/out/a.pbi"
XIncludeFile "@SCRATCH@/out/b.pbi" 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructA()
  Protected *this.sA = AllocateStructure(sA)
  Protected *thisM.A = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_A And SizeOf(A)
    _VT_A = AllocateMemory(SizeOf(A)) ; Global virtual table
    CompilerIf Defined(A_Release, #PB_Procedure)
      PokeI(_VT_A + OffsetOf(A\Release()), @A_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_A
  CompilerIf Defined(A_A, #PB_Procedure) = #True
    A_A(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure

Procedure ConstructB()
  Protected *this.sB = AllocateStructure(sB)
  Protected *thisM.B = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_B And SizeOf(B)
    _VT_B = AllocateMemory(SizeOf(B)) ; Global virtual table
    CompilerIf Defined(B_Release, #PB_Procedure)
      PokeI(_VT_B + OffsetOf(B\Release()), @B_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_B
  CompilerIf Defined(B_B, #PB_Procedure) = #True
    B_B(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure A_Release(*this)
EndProcedure 


Procedure B_Release(*this)
EndProcedure 

