



CompilerError "main.pb:5: The return type of the method 'Meter.Label()' does not match its declaration in the class Meter above."
