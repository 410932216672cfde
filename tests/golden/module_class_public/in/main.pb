; A public class of a module, used from the main code and from inside the module
DeclareModule Shapes
  Class Point
    Point(x.l)
    Move(dx.l)
    x.l
  EndClass
  Declare.i Origin()
EndDeclareModule

Module Shapes
  Procedure Point.Point(x.l)
    This\x = x
  EndProcedure

  Procedure Point.Move(dx.l)
    This\x + dx
  EndProcedure

  Procedure.i Origin()
    Protected *p.Point = NewObject Point(0)
    ProcedureReturn *p
  EndProcedure
EndModule

Define *a.Shapes::Point = NewObject Shapes::Point(2)
*a\Move(3)
Debug SizeOf(Shapes::Point) + OffsetOf(Shapes::Point\x)
CompilerIf Defined(Shapes::Point, #PB_Class)
  Debug "Point is a class"
CompilerEndIf
DeleteObject *a
