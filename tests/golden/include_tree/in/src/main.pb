; master
IncludePath "lib\"
IncludeFile "x.pbi"
XIncludeFile "y.pbi" : Debug "again"
XIncludeFile "../lib/x.pbi"
Debug "done"
