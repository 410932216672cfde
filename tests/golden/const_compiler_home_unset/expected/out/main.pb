#H = "/"
Debug "/", "/", "src/main.pb" 
