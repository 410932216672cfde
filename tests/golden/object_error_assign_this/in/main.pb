Class Node
  Link(*other)
EndClass

Procedure Node.Link(*other)
  If This = *other : ProcedureReturn : EndIf
  This = *other
EndProcedure
