#A = "x"
CompilerIf 1
  #a = "y"
CompilerEndIf
CompilerEndIf
#a = 1
