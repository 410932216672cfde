#App = "Editor"
#T = #App + " 2.1"
#H = #PB_Compiler_Home
#F = #PB_Compiler_File
#N = 5 : #N = 5
#E = ~"esc\"aped"
If #App = "x" : EndIf
Debug #T + #H + #F + #Later
#Later = "late"
XIncludeFile #H + "inc.pbi"
