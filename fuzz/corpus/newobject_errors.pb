Class Pt
  x.l
EndClass
Foo(NewObject Pt)
e = NewObject Pt + 1
f = NewObject Missing
g = NewObject This
