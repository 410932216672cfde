Interface Shape
  Draw()
  Area.d()
Release() : EndInterface : Structure sShape : *vt : EndStructure : Declare ConstructShape() : Declare Shape_Release(*this): Global _VT_Shape

Interface Circle Extends Shape
  overloaded_Draw()
  overloaded_Area.d()
  overloaded_Release() : EndInterface : Structure sCircle Extends sShape : radius.d
EndStructure : Declare ConstructCircle() : Declare Circle_Release(*this): Global _VT_Circle

Interface Square Extends Shape
overloaded_Release() : EndInterface : Structure sSquare Extends sShape : EndStructure : Declare ConstructSquare() : Declare Square_Release(*this): Global _VT_Square

Procedure Shape_Draw(*this.sShape ) : Protected *thisM.Shape = *this
EndProcedure

Procedure.d Shape_Area(*this.sShape ) : Protected *thisM.Shape = *this
  ProcedureReturn 0
EndProcedure

Procedure Circle_Draw(*this.sCircle ) : Protected *thisM.Circle = *this
EndProcedure

Procedure.d Circle_Area(*this.sCircle ) : Protected *thisM.Circle = *this
  ProcedureReturn *this\radius * *this\radius
EndProcedure 
; ------------------------------- OOP Constructors, etc. -------------------------------

Procedure ConstructShape()
  Protected *this.sShape = AllocateStructure(sShape)
  Protected *thisM.Shape = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Shape And SizeOf(Shape)
    _VT_Shape = AllocateMemory(SizeOf(Shape)) ; Global virtual table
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

Procedure ConstructCircle()
  Protected *this.sCircle = AllocateStructure(sCircle)
  Protected *thisM.Circle = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Circle And SizeOf(Circle)
    _VT_Circle = AllocateMemory(SizeOf(Circle)) ; Global virtual table
    CompilerIf Defined(Shape_Release, #PB_Procedure)
      PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Shape_Release())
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
    Circle_Circle(*this)
  CompilerEndIf
  ProcedureReturn *this
EndProcedure

Procedure ConstructSquare()
  Protected *this.sSquare = AllocateStructure(sSquare)
  Protected *thisM.Square = *this
  If Not *this : ProcedureReturn #False : EndIf
  If Not _VT_Square And SizeOf(Square)
    _VT_Square = AllocateMemory(SizeOf(Square)) ; Global virtual table
    CompilerIf Defined(Shape_Draw, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Draw()), @Shape_Draw())
    CompilerEndIf
    CompilerIf Defined(Shape_Area, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Area()), @Shape_Area())
    CompilerEndIf
    CompilerIf Defined(Shape_Release, #PB_Procedure)
      PokeI(_VT_Square + OffsetOf(Square\Release()), @Shape_Release())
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


Procedure Circle_Release(*this)
  CompilerIf Defined(Shape_Release, #PB_Procedure) : Shape_Release(*this) : CompilerEndIf
EndProcedure 


Procedure Square_Release(*this)
  CompilerIf Defined(Shape_Release, #PB_Procedure) : Shape_Release(*this) : CompilerEndIf
EndProcedure 

