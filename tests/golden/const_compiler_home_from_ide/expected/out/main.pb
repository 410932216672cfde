#H = "@SCRATCH@/pb/"
XIncludeFile "@SCRATCH@/out/x.pbi" 
