Class Meter
  Label.s()
EndClass

Procedure.i Meter.Label()
EndProcedure
