Debug "leaf.pbi" 
