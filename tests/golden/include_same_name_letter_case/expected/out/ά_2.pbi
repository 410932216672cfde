Global c = 3 
