Macro Make(T)
  Debug 1
  NewObject T
EndMacro
