Macro Trace


EndMacro
Trace
Debug "done"
