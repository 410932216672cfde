








CompilerError "main.pb:10: The first command of the constructor 'Pixel.Pixel' is forced to call the constructor of the inherited Class Point using its parameters: 'This\BASE(x.l)'"
