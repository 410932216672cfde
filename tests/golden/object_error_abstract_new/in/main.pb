Class Abstract Shape
  Draw()
EndClass

s.Shape = NewObject Shape
