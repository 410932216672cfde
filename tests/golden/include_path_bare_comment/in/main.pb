x = 1
IncludePath ; the folder comes later
y = 2
IncludePath ; IDE Options = PureBasic 6.00 LTS
; EnableXP
