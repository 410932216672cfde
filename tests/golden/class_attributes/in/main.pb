; Shapes without methods
Class Point
  x.l ; across
  y.l
EndClass

Class Circle Extends Point
  radius.d
  title$
  *next
EndClass

x = 1
