; x
XIncludeFile "@SCRATCH@/out/y.pbi"
Global x = 1 
