



CompilerError "main.pb:5: Directly creating an instance from the abstract class 'Shape' is Not allowed."
