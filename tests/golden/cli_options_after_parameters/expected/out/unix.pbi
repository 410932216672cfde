Global unix = 1 
