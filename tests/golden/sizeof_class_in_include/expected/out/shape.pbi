Interface Shape
  Release() : EndInterface : Structure sShape : *vt.l : x.l
  name.s
EndStructure : Declare ConstructShape() : Declare Shape_Release(*this): Global _VT_Shape 
