Class Shape
  Abstract Area.d()
  Flex Draw()
EndClass
Procedure.d Shape.Area() : EndProcedure
Procedure Shape.Draw() : EndProcedure
s.Shape = NewObject Shape()
