EnableASM
Class Cpu
  Run()
  reg.l
EndClass
Procedure Cpu.Run()
  ! mov eax, [p.p_this]
  !	nop ; This\reg
  MOV eax, 1
  This\reg = 1
EndProcedure
! Class NotAClass
!
DisableASM
