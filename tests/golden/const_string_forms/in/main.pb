#Title = "Shapes"
#Open = "Shapes
#Escaped = ~"Tab\tStop"
#Char = 'c'
#Both = #Title + #Open
Debug #Title, #Open, #Escaped, #Char, #Both
