; plain PureBasic
EnableExplicit
Structure Point
  x.l
  y.l
EndStructure
#Max = 10
Procedure.l Add(a.l, b.l = 2)
  Protected *p.Point = @a
  If a > b : ProcedureReturn a : ElseIf a = b
    Debug "same; not a comment"
  Else
    Select b
      Case 1, 2 To 4
        b + 1
      Default
        b = $FF | %1010
    EndSelect
  EndIf
  For i = 0 To #Max Step 2 : Next
  While a < 1.5e-3 : Wend
  Repeat : a - 1 : Until a <= 0
  ProcedureReturn a * b
EndProcedure
! mov eax, 1
x.s = ~"tab\there \"quoted\""
c = 'a' + x\y
DataSection : Data.l 1, 2 : EndDataSection
