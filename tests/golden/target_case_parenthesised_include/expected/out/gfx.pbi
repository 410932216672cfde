Procedure InitGfx()
  Debug "gtk"
EndProcedure 
