; Tessalin example: classes that live in a module.
EnableExplicit

XIncludeFile "shapes.pbi"

Define *c.Shapes::Circle = NewObject Shapes::Circle(1.5)
*c->Describe()
Debug SizeOf(Shapes::Circle)
DeleteObject *c
