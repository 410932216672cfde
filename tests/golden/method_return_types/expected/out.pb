Interface Meter
  Reset()
  Count.i()
  Label.s()
  Ratio.d()
  Release() : EndInterface : Structure sMeter : *vt.l : value.l
EndStructure : Declare ConstructMeter() : Declare Meter_Release(*this): Global _VT_Meter

Procedure.I Meter_Reset(*this.sMeter ) : Protected *thisM.Meter = *this
  *this\value = 0
EndProcedure

Procedure Meter_Count(*this.sMeter ) : Protected *thisM.Meter = *this
  ProcedureReturn *this\value
EndProcedure

Procedure.S Meter_Label(*this.sMeter ) : Protected *thisM.Meter = *this
  ProcedureReturn Str(*this\value)
EndProcedure

Procedure.d Meter_Ratio(*this.sMeter ) : Protected *thisM.Meter = *this
  ProcedureReturn *this\value / 2.0
EndProcedure 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructMeter()
  Protected *this.sMeter = AllocateStructure(sMeter)
  Protected *thisM.Meter = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Meter And SizeOf(Meter)
    _VT_Meter = AllocateMemory(SizeOf(Meter)) ; Global virtual table
    CompilerIf Defined(Meter_Reset, #PB_Procedure)
      PokeI(_VT_Meter + OffsetOf(Meter\Reset()), @Meter_Reset())
    CompilerEndIf
    CompilerIf Defined(Meter_Count, #PB_Procedure)
      PokeI(_VT_Meter + OffsetOf(Meter\Count()), @Meter_Count())
    CompilerEndIf
    CompilerIf Defined(Meter_Label, #PB_Procedure)
      PokeI(_VT_Meter + OffsetOf(Meter\Label()), @Meter_Label())
    CompilerEndIf
    CompilerIf Defined(Meter_Ratio, #PB_Procedure)
      PokeI(_VT_Meter + OffsetOf(Meter\Ratio()), @Meter_Ratio())
    CompilerEndIf
    CompilerIf Defined(Meter_Release, #PB_Procedure)
      PokeI(_VT_Meter + OffsetOf(Meter\Release()), @Meter_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Meter
  CompilerIf Defined(Meter_Meter, #PB_Procedure) = #True
    Meter_Meter(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure Meter_Release(*this)
EndProcedure 

