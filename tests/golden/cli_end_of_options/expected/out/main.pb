Global a = 1 
