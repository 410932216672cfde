Global gfx = 1 
