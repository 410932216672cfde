




CompilerError "main.pb:6: The arguments of the method 'Move(dx,dy)' do not match with their declaration in the class Shape above."
