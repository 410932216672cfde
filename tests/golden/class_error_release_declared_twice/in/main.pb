Class Shape
  Release()
  Release()
EndClass
