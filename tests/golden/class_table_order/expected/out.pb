Interface A
  Draw()
Release() : EndInterface : Structure sA : *vt : EndStructure : Declare ConstructA() : Declare A_Release(*this): Global _VT_A
Interface B
Release() : EndInterface : Structure sB : *vt : EndStructure : Declare ConstructB() : Declare B_Release(*this): Global _VT_B
Procedure A_Draw(*this.sA ) : Protected *thisM.A = *this
EndProcedure
Interface C
Release() : EndInterface : Structure sC : *vt : EndStructure : Declare ConstructC() : Declare C_Release(*this): Global _VT_C 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructA()
  Protected *this.sA = AllocateStructure(sA)
  Protected *thisM.A = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_A And SizeOf(A)
    _VT_A = AllocateMemory(SizeOf(A)) ; Global virtual table
    CompilerIf Defined(A_Draw, #PB_Procedure)
      PokeI(_VT_A + OffsetOf(A\Draw()), @A_Draw())
    CompilerEndIf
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

Procedure ConstructC()
  Protected *this.sC = AllocateStructure(sC)
  Protected *thisM.C = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_C And SizeOf(C)
    _VT_C = AllocateMemory(SizeOf(C)) ; Global virtual table
    CompilerIf Defined(C_Release, #PB_Procedure)
      PokeI(_VT_C + OffsetOf(C\Release()), @C_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_C
  CompilerIf Defined(C_C, #PB_Procedure) = #True
    C_C(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure A_Release(*this)
EndProcedure 


Procedure C_Release(*this)
EndProcedure 


Procedure B_Release(*this)
EndProcedure 

