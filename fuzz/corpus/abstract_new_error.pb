Class Abstract Shape
  Draw()
EndClass
Procedure Shape.Draw() : EndProcedure
s.Shape = NewObject Shape
