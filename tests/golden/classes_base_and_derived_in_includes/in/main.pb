XIncludeFile "base.pbi"
XIncludeFile "derived.pbi"
Procedure Shape.Draw()
EndProcedure
Procedure Circle.Draw()
EndProcedure
