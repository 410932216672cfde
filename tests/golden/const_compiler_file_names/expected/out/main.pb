Debug "src/main.pb"
Debug "main.pb"
Debug "@SCRATCH@/src/"
XIncludeFile "@SCRATCH@/out/inner.pbi" 
