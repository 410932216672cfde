Interface A
Release() : EndInterface : Structure sA : *vt : EndStructure : Declare ConstructA() : Declare A_Release(*this): Global _VT_A 
