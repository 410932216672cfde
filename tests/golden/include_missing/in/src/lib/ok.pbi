Global ok = 1
