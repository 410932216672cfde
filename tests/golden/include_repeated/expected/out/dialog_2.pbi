Debug 1 
