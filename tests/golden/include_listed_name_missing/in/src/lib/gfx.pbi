Global gfx = 1
