Global x = 1
