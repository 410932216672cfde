#Title = "Shapes"
#Open = "Shapes
#Escaped = ~"Tab\tStop"
#Char = 'c'
#Both = "Shapes" + #Open
Debug "Shapes", #Open, #Escaped, #Char, #Both 
