ok = 1
