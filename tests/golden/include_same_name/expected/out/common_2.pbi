Global b = 2 
