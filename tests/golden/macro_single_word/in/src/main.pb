Macro Greeting
  "hi"
EndMacro
Macro Twice(x)
  (x) * 2 ; Class
EndMacro
Dim values.l(10)
Debug Greeting, Twice(3)
