XIncludeFile "lib\shape.pbi"
size = SizeOf(Shape) + SizeOf(Long)
offset = OffsetOf(Shape\name)
CompilerIf Defined(Shape, #PB_Class)
  Debug size
CompilerEndIf
