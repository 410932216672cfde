Class Meter
  Reset()
  Count.i()
  Label.s()
  Ratio.d()
  value.l
EndClass

Procedure.I Meter.Reset()
  This\value = 0
EndProcedure

Procedure Meter.Count()
  ProcedureReturn This\value
EndProcedure

Procedure.S Meter.Label()
  ProcedureReturn Str(->value)
EndProcedure

Procedure.d Meter.Ratio()
  ProcedureReturn ->value / 2.0
EndProcedure
