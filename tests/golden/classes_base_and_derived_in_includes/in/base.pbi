Class Shape
  Flex Draw()
EndClass
