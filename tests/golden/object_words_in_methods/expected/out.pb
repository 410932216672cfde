Interface Shape
  Shape(a.l, b.l)
  Draw()
  Move(d.l)
  Release() : EndInterface : Structure sShape : *vt.l : x.l
EndStructure : Declare ConstructShape(a.l,b.l) : Declare Shape_Release(*this): Global _VT_Shape

Interface Circle Extends Shape
  Circle()
  overloaded_Move(d.l)
  overloaded_Release() : EndInterface : Structure sCircle Extends sShape : r.l
EndStructure : Declare ConstructCircle() : Declare Circle_Release(*this): Global _VT_Circle

Procedure Shape_Shape(*this.sShape, a.l, b.l ) : Protected *thisM.Shape = *this
  *this\x = a + b
EndProcedure

Procedure Shape_Draw(*this.sShape ) : Protected *thisM.Shape = *this
  Debug *this\x
EndProcedure

Procedure Shape_Move(*this.sShape, d.l ) : Protected *thisM.Shape = *this
  *this\x + d
EndProcedure

Procedure Circle_Circle(*this.sCircle ) : Protected *thisM.Circle = *this
  *thisM\Shape(1, 2)
  *this\r = 1
  *this\r = 1
  *this\r = 1
EndProcedure

Procedure Circle_Move(*this.sCircle, d.l ) : Protected *thisM.Circle = *this
  Protected obj.Shape = *this
  Protected x
  *thisM\Draw()
  *thisM\Draw()
  *thisM\Draw()
  *thisM\Draw()
  x = *this\r * 2
  If *this\r > 0
    obj\Draw()
  EndIf
  Shape_Move (*this, d)
  Shape_Draw (*this)
  Dim a.l(3)
  a.l(1) = d
  NewList shapes.Shape()
  ForEach shapes()
    shapes()\Draw()
  Next
EndProcedure

c.Circle = constructCircle()
c\Move(3)
c\Release() : FreeStructure(c) : c = 0 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructShape(a.l,b.l)
  Protected *this.sShape = AllocateStructure(sShape)
  Protected *thisM.Shape = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Shape And SizeOf(Shape)
    _VT_Shape = AllocateMemory(SizeOf(Shape)) ; Global virtual table
    CompilerIf Defined(Shape_Shape, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Shape()), @Shape_Shape())
    CompilerEndIf
    CompilerIf Defined(Shape_Draw, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Draw()), @Shape_Draw())
    CompilerEndIf
    CompilerIf Defined(Shape_Move, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Move()), @Shape_Move())
    CompilerEndIf
    CompilerIf Defined(Shape_Release, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Release()), @Shape_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Shape
  CompilerIf Defined(Shape_Shape, #PB_Procedure) = #True
    Shape_Shape(*this, a, b)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure

Procedure ConstructCircle()
  Protected *this.sCircle = AllocateStructure(sCircle)
  Protected *thisM.Circle = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Circle And SizeOf(Circle)
    _VT_Circle = AllocateMemory(SizeOf(Circle)) ; Global virtual table
    CompilerIf Defined(Shape_Shape, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Shape()), @Shape_Shape())
    CompilerEndIf
    CompilerIf Defined(Shape_Draw, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Draw()), @Shape_Draw())
    CompilerEndIf
    CompilerIf Defined(Shape_Release, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Shape_Release())
    CompilerEndIf
    CompilerIf Defined(Circle_Circle, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Circle()), @Circle_Circle())
    CompilerEndIf
    CompilerIf Defined(Circle_Move, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Move()), @Circle_Move())
    CompilerEndIf
    CompilerIf Defined(Circle_Release, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Circle_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Circle
  CompilerIf Defined(Circle_Circle, #PB_Procedure) = #True
    Circle_Circle(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure Shape_Release(*this)
EndProcedure 


Procedure Circle_Release(*this)
  CompilerIf Defined(Shape_Release, #PB_Procedure) : Shape_Release(*this) : CompilerEndIf
EndProcedure 

