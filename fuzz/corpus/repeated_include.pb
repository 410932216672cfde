IncludeFile "inc.pbi"
IncludeFile "inc.pbi" : x = 1
XIncludeFile "INC.pbi"
XIncludeFile "C:\src\inc.pbi"
IncludeFile "other\inc.pbi"
@@include@@
y = 2
IncludeFile "inc.pbi"
XIncludeFile "main.pb"
