x = 1
IncludePath ; the folder comes later
y = 2
