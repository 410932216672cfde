Class A
  Fixed Go()
EndClass
Class B Extends A
  Force Go()
EndClass
