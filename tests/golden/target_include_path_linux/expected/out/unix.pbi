Global os$ = "unix" 
