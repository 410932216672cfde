Interface B
Release() : EndInterface : Structure sB : *vt : EndStructure : Declare ConstructB() : Declare B_Release(*this): Global _VT_B 
