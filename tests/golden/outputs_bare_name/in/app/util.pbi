util = 1
