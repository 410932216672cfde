Global x = 1 
