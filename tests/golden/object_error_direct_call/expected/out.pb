






CompilerError "main.pb:8: Shape does not contain a method named Area"
