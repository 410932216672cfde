Class Rec
  Get.l()
  x.l
  y.w
EndClass
Procedure.l Rec.Get() : ProcedureReturn This\x : EndProcedure
Debug SizeOf(Rec) + SizeOf(rec) + SizeOf(Long)
Debug SizeOf(Rec) * SizeOf(Rec)
Debug OffsetOf(Rec\y) + OffsetOf(Rec\Get())
Debug OffsetOf(Point\x)
If Defined(Rec, #PB_Class) And Defined(Rec, #pb_class) : EndIf
Debug Defined(x, #PB_Structure) + Defined(a + b, #PB_Class)
Debug SizeOf(
Debug SizeOf(Rec