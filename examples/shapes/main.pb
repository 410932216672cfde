; Tessalin example: objects of a small class hierarchy.
EnableExplicit

XIncludeFile "shapes.pbi"

Define c.Circle = NewObject Circle(1.5)
Define s.Square = NewObject Square(2)

c->Describe()
s->Describe()

DeleteObject c
DeleteObject s
