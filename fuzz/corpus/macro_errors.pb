Macro Call(o)
  o->Run()
EndMacro
Macro Class(x) : x : EndMacro
Macro Bad : This : EndMacro
Macro Many
  Procedure x()
EndMacro
