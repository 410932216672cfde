#Title = "Shapes"
#TITLE = "Again"
