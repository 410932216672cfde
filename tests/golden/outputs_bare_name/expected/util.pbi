util = 1 
