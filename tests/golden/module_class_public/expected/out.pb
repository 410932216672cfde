; A public class of a module, used from the main code and from inside the module
DeclareModule Shapes
Interface Point
  Point(x.l)
  Move(dx.l)
  Release() : EndInterface : Structure sPoint : *vt.l : x.l
EndStructure : Declare ConstructPoint(x.l) : Declare Point_Release(*this): Global _VT_Point
Declare.i Origin()
EndDeclareModule

Module Shapes
Procedure Point_Point(*this.sPoint, x.l ) : Protected *thisM.Point = *this
  *this\x = x
EndProcedure

Procedure Point_Move(*this.sPoint, dx.l ) : Protected *thisM.Point = *this
  *this\x + dx
EndProcedure

Procedure.i Origin()
  Protected *p.Point = constructPoint(0)
  ProcedureReturn *p
EndProcedure
Procedure ConstructPoint(x.l) : Protected *this.sPoint = AllocateStructure(sPoint) : Protected *thisM.Point = *this : If Not *this : ProcedureReturn #False : EndIf : If Not _VT_Point And SizeOf(Point) : _VT_Point = AllocateMemory(SizeOf(Point)) : CompilerIf Defined(Point_Point, #PB_Procedure) : PokeI(_VT_Point + OffsetOf(Point\Point()), @Point_Point()) : CompilerEndIf : CompilerIf Defined(Point_Move, #PB_Procedure) : PokeI(_VT_Point + OffsetOf(Point\Move()), @Point_Move()) : CompilerEndIf : CompilerIf Defined(Point_Release, #PB_Procedure) : PokeI(_VT_Point + OffsetOf(Point\Release()), @Point_Release()) : CompilerEndIf : EndIf : *this\vt = _VT_Point : CompilerIf Defined(Point_Point, #PB_Procedure) = #True : Point_Point(*this, x) : CompilerEndIf : ProcedureReturn *this : EndProcedure : Procedure Point_Release(*this) : EndProcedure : EndModule

Define *a.Shapes::Point = Shapes::ConstructPoint(2)
*a\Move(3)
Debug SizeOf (Shapes::sPoint) + OffsetOf (Shapes::sPoint\x)
CompilerIf Defined(Shapes::Point, #PB_Interface)
  Debug "Point is a class"
CompilerEndIf
*a\Release() : FreeStructure(*a) : *a = 0 
