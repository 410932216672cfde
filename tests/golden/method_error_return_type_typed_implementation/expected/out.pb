



CompilerError "main.pb:5: The return type of the method 'Meter.Count()' does not match its declaration in the class Meter above."
