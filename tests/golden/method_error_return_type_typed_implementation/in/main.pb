Class Meter
  Count()
EndClass

Procedure.l Meter.Count()
EndProcedure
