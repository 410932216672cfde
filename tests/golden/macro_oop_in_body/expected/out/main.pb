

CompilerError "src/main.pb:3: Only support of OOP keywords inside single word macros: NewObject"
