XIncludeFile "shapes.pbi"

Procedure Shape.Draw()
EndProcedure
