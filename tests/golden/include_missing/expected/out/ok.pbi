Global ok = 1 
