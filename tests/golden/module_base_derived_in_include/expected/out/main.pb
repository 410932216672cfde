; Base and derived class of one module, their methods in a file included inside the module
DeclareModule Shapes
Interface Shape
  Shape(name.s)
  Describe()
  Release() : EndInterface : Structure sShape : *vt : name$
EndStructure : Declare ConstructShape(name.s) : Declare Shape_Release(*this): Global _VT_Shape

Interface Circle Extends Shape
  Circle(r.d)
  overloaded_Release() : EndInterface : Structure sCircle Extends sShape : radius.d
EndStructure : Declare ConstructCircle(r.d) : Declare Circle_Release(*this): Global _VT_Circle
EndDeclareModule

Module Shapes
Interface Counter
  Count()
  Release() : EndInterface : Structure sCounter : *vt.l : n.l
EndStructure : Declare ConstructCounter() : Declare Counter_Release(*this): Global _VT_Counter
XIncludeFile "@SCRATCH@/out/shapes_impl.pbi"
Procedure ConstructShape(name.s) : Protected *this.sShape = AllocateStructure(sShape) : Protected *thisM.Shape = *this : If Not *this : ProcedureReturn #False : EndIf : If Not _VT_Shape And SizeOf(Shape) : _VT_Shape = AllocateMemory(SizeOf(Shape)) : CompilerIf Defined(Shape_Shape, #PB_Procedure) : PokeI(_VT_Shape + OffsetOf(Shape\Shape()), @Shape_Shape()) : CompilerEndIf : CompilerIf Defined(Shape_Describe, #PB_Procedure) : PokeI(_VT_Shape + OffsetOf(Shape\Describe()), @Shape_Describe()) : CompilerEndIf : CompilerIf Defined(Shape_Release, #PB_Procedure) : PokeI(_VT_Shape + OffsetOf(Shape\Release()), @Shape_Release()) : CompilerEndIf : EndIf : *this\vt = _VT_Shape : CompilerIf Defined(Shape_Shape, #PB_Procedure) = #True : Shape_Shape(*this, name) : CompilerEndIf : ProcedureReturn *this : EndProcedure : Procedure ConstructCircle(r.d) : Protected *this.sCircle = AllocateStructure(sCircle) : Protected *thisM.Circle = *this : If Not *this : ProcedureReturn #False : EndIf : If Not _VT_Circle And SizeOf(Circle) : _VT_Circle = AllocateMemory(SizeOf(Circle)) : CompilerIf Defined(Shape_Shape, #PB_Procedure) : PokeI(_VT_Circle + OffsetOf(Circle\Shape()), @Shape_Shape()) : CompilerEndIf : CompilerIf Defined(Shape_Describe, #PB_Procedure) : PokeI(_VT_Circle + OffsetOf(Circle\Describe()), @Shape_Describe()) : CompilerEndIf : CompilerIf Defined(Shape_Release, #PB_Procedure) : PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Shape_Release()) : CompilerEndIf : CompilerIf Defined(Circle_Circle, #PB_Procedure) : PokeI(_VT_Circle + OffsetOf(Circle\Circle()), @Circle_Circle()) : CompilerEndIf : CompilerIf Defined(Circle_Release, #PB_Procedure) : PokeI(_VT_Circle + OffsetOf(Circle\Release()), @Circle_Release()) : CompilerEndIf : EndIf : *this\vt = _VT_Circle : CompilerIf Defined(Circle_Circle, #PB_Procedure) = #True : Circle_Circle(*this, r) : CompilerEndIf : ProcedureReturn *this : EndProcedure : Procedure ConstructCounter() : Protected *this.sCounter = AllocateStructure(sCounter) : Protected *thisM.Counter = *this : If Not *this : ProcedureReturn #False : EndIf : If Not _VT_Counter And SizeOf(Counter) : _VT_Counter = AllocateMemory(SizeOf(Counter)) : CompilerIf Defined(Counter_Count, #PB_Procedure) : PokeI(_VT_Counter + OffsetOf(Counter\Count()), @Counter_Count()) : CompilerEndIf : CompilerIf Defined(Counter_Release, #PB_Procedure) : PokeI(_VT_Counter + OffsetOf(Counter\Release()), @Counter_Release()) : CompilerEndIf : EndIf : *this\vt = _VT_Counter : CompilerIf Defined(Counter_Counter, #PB_Procedure) = #True : Counter_Counter(*this) : CompilerEndIf : ProcedureReturn *this : EndProcedure : Procedure Shape_Release(*this) : EndProcedure : Procedure Circle_Release(*this) : CompilerIf Defined(Shape_Release, #PB_Procedure) : Shape_Release(*this) : CompilerEndIf : EndProcedure : Procedure Counter_Release(*this) : EndProcedure : EndModule

UseModule Shapes
Define *c.Circle = constructCircle(1.5)
*c\Describe()
Define *s.Shapes::Shape = Shapes::ConstructShape("plain") 
