Class Base1
  Fixed Name.s()
  Flex Draw()
  Tick()
  n.l
EndClass
Class Kid Extends Base1
  Force Tick()
  Draw()
  k.l
EndClass
Procedure.s Base1.Name() : ProcedureReturn "b" : EndProcedure
Procedure Base1.Draw() : EndProcedure
Procedure Base1.Tick() : This\n + 1 : EndProcedure
Procedure Kid.Tick()
  Base1.Tick()
  *this\k = ->n
EndProcedure
Procedure Kid.Draw() : EndProcedure
