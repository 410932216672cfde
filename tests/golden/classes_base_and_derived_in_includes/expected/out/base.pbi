Interface Shape
  Draw()
Release() : EndInterface : Structure sShape : *vt : EndStructure : Declare ConstructShape() : Declare Shape_Release(*this): Global _VT_Shape 
