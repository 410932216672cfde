Interface Shape
  Shape()
  Name.s()
  Draw()
  Area.d()
  Release() : EndInterface : Structure sShape : *vt.l : id.l
EndStructure : Declare ConstructShape() : Declare Shape_Release(*this): Global _VT_Shape

Interface Circle Extends Shape
  Circle(r.d)
  overloaded_Draw()
  overloaded_Area.d()
  overloaded_Release()
  EndInterface : Structure sCircle Extends sShape : radius.d
EndStructure : Declare ConstructCircle(r.d) : Declare Circle_Release(*this): Global _VT_Circle

Interface Square Extends Shape
  Square()
  overloaded_Draw()
  overloaded_Area.d()
  overloaded_Release() : EndInterface : Structure sSquare Extends sShape : side.d
EndStructure : Declare ConstructSquare() : Declare Square_Release(*this): Global _VT_Square

Procedure Shape_Shape(*this.sShape ) : Protected *thisM.Shape = *this
  *this\id = 7
EndProcedure

Procedure.s Shape_Name(*this.sShape ) : Protected *thisM.Shape = *this
  ProcedureReturn "shape " + Str(*this\id)
EndProcedure

Procedure Circle_Circle(*this.sCircle, r.d ) : Protected *thisM.Circle = *this : *thisM\Shape()
  ; the base constructor runs first
  *this\radius = r
EndProcedure

Procedure Circle_Draw(*this.sCircle ) : Protected *thisM.Circle = *this
  Debug *thisM\Name() + " r=" + StrD(*this\radius)
  Debug Shape_Name (*this)
EndProcedure

Procedure.d Circle_Area(*this.sCircle ) : Protected *thisM.Circle = *this
  ProcedureReturn 3.14 * *this\radius * *this\radius
EndProcedure

Procedure Circle_Release(*this.sCircle ) : Protected *thisM.Circle = *this : CompilerIf Defined(Shape_Release, #PB_Procedure) : Shape_Release(*this) : CompilerEndIf
  Debug "circle released"
EndProcedure

Procedure Square_Square(*this.sSquare ) : Protected *thisM.Square = *this
  *thisM\Shape()
  *this\side = 2
EndProcedure

Procedure Square_Draw(*this.sSquare ) : Protected *thisM.Square = *this
  Protected *inner.Circle = constructCircle(0.5)
  *inner\Draw()
  *inner\Release() : FreeStructure(*inner) : *inner = 0 
  Debug *thisM\Area()
EndProcedure

Procedure.d Square_Area(*this.sSquare ) : Protected *thisM.Square = *this
  ProcedureReturn *this\side * *this\side
EndProcedure

*c.Circle = constructCircle(2.0)
s.Square = constructSquare()
*c\Draw()
s\Draw()
Debug s\Area() + *c\Area()
*c\Release() : FreeStructure(*c) : *c = 0 
s\Release() : FreeStructure(s) : s = 0 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructShape()
  Protected *this.sShape = AllocateStructure(sShape)
  Protected *thisM.Shape = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Shape And SizeOf(Shape)
    _VT_Shape = AllocateMemory(SizeOf(Shape)) ; Global virtual table
    CompilerIf Defined(Shape_Shape, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Shape()), @Shape_Shape())
    CompilerEndIf
    CompilerIf Defined(Shape_Name, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Name()), @Shape_Name())
    CompilerEndIf
    CompilerIf Defined(Shape_Draw, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Draw()), @Shape_Draw())
    CompilerEndIf
    CompilerIf Defined(Shape_Area, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Area()), @Shape_Area())
    CompilerEndIf
    CompilerIf Defined(Shape_Release, #PB_Procedure)
      PokeI(_VT_Shape + OffsetOf(Shape\Release()), @Shape_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Shape
  CompilerIf Defined(Shape_Shape, #PB_Procedure) = #True
    Shape_Shape(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure

Procedure ConstructCircle(r.d)
  Protected *this.sCircle = AllocateStructure(sCircle)
  Protected *thisM.Circle = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Circle And SizeOf(Circle)
    _VT_Circle = AllocateMemory(SizeOf(Circle)) ; Global virtual table
    CompilerIf Defined(Shape_Shape, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Shape()), @Shape_Shape())
    CompilerEndIf
    CompilerIf Defined(Shape_Name, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Name()), @Shape_Name())
    CompilerEndIf
    CompilerIf Defined(Shape_Release, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Shape_Release())
    CompilerEndIf
    CompilerIf Defined(Circle_Circle, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Circle()), @Circle_Circle())
    CompilerEndIf
    CompilerIf Defined(Circle_Draw, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Draw()), @Circle_Draw())
    CompilerEndIf
    CompilerIf Defined(Circle_Area, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Area()), @Circle_Area())
    CompilerEndIf
    CompilerIf Defined(Circle_Release, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Circle_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Circle
  CompilerIf Defined(Circle_Circle, #PB_Procedure) = #True
    Circle_Circle(*this, r)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure

Procedure ConstructSquare()
  Protected *this.sSquare = AllocateStructure(sSquare)
  Protected *thisM.Square = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Square And SizeOf(Square)
    _VT_Square = AllocateMemory(SizeOf(Square)) ; Global virtual table
    CompilerIf Defined(Shape_Shape, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Shape()), @Shape_Shape())
    CompilerEndIf
    CompilerIf Defined(Shape_Name, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Name()), @Shape_Name())
    CompilerEndIf
    CompilerIf Defined(Shape_Release, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Release()), @Shape_Release())
    CompilerEndIf
    CompilerIf Defined(Square_Square, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Square()), @Square_Square())
    CompilerEndIf
    CompilerIf Defined(Square_Draw, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Draw()), @Square_Draw())
    CompilerEndIf
    CompilerIf Defined(Square_Area, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Area()), @Square_Area())
    CompilerEndIf
    CompilerIf Defined(Square_Release, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Release()), @Square_Release())
    CompilerEndIf
  EndIf
  *this\vt = _VT_Square
  CompilerIf Defined(Square_Square, #PB_Procedure) = #True
    Square_Square(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure


Procedure Shape_Release(*this)
EndProcedure 


Procedure Square_Release(*this)
  CompilerIf Defined(Shape_Release, #PB_Procedure) : Shape_Release(*this) : CompilerEndIf
EndProcedure 

