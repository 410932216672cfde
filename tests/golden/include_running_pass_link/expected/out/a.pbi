IncludeFile "@SCRATCH@/out/b.pbi"
Global a = 1 
