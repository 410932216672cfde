Global d = 4 
