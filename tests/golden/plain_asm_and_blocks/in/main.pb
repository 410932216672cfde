EnableASM
Interface IShape      ; a plain interface, no classes
  Area.d()
EndInterface
Structure Pair  StructureUnion    l.l    w.w  EndStructureUnion
EndStructure
Prototype.l ProtoAdd(a.l,b.l)
Procedure.l FastAdd(a.l, b.l)
	! mov eax, [p.v_a]
  !add eax, [p.v_b]   
  ProcedureReturn
EndProcedure
Procedure Loop(n)
  Protected i = 0
  While i < n
    i + 1
  Wend
  Repeat
    i - 1
  Until i <= 0
  Repeat : i + 1 : Until i > 9
EndProcedure
CompilerSelect #PB_Compiler_Processor
  CompilerCase #PB_Processor_x64
    #Bits = 64
  CompilerDefault
    #Bits = 32
CompilerEndSelect
Define p.Pair
With p
  \l = 1
EndWith
x = %1010 % 3
