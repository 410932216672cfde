IncludeFile "@SCRATCH@/out/a.pbi"
Debug a + b 
