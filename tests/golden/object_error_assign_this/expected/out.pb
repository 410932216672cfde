





CompilerError "main.pb:7: 'this' and '*this' are reserved for OOP usage and can't receive values manually"
