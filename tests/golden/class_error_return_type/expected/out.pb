
CompilerError "main.pb:2: Constructors and destructors can't come with an individual return type : Shape.l(x.l)"
