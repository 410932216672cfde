; IncludeFile "@SCRATCH@/out/alias.pbi"
Global b = 2 
