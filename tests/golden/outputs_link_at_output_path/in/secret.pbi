not yours
