Class Café
  x.l
EndClass
; IDE Options = PureBasic 6.00
; EnableXP
