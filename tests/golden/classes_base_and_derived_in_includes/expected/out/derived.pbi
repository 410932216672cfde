Interface Circle Extends Shape
  overloaded_Draw()
overloaded_Release() : EndInterface : Structure sCircle Extends sShape : EndStructure : Declare ConstructCircle() : Declare Circle_Release(*this): Global _VT_Circle 
