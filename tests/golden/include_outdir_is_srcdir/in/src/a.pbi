Global a = 1
