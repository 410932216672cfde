IncludePath "@SCRATCH@/out/"
XIncludeFile "@SCRATCH@/out/a.pbi"
IncludePath "@SCRATCH@/out/"
XIncludeFile "@SCRATCH@/out/b.pbi" 
