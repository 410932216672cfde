; master
IncludePath "lib\"
IncludeFile "x.pbi"
XIncludeFile "y.pbi" : Debug "again"
XIncludeFile "X.PBI"
Debug "done"
