


CompilerError "main.pb:4: EndClass without Class"
