Class Opt
  v.l
EndClass
o.Opt = NewObject Opt
; IDE Options = PureBasic 6.00 LTS (Windows - x64)
; CursorPosition = 3
; Folding = -
; EnableXP
; jaPBe Version=3.10
Class Ignored
