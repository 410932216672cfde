Global os$ = "windows" 
