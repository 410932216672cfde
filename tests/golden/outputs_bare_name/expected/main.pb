XIncludeFile "@SCRATCH@/util.pbi"
Debug util 
