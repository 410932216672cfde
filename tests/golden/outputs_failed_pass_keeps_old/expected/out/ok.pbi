ok = 1 
