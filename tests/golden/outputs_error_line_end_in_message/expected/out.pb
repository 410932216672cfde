




CompilerError "main.pb:6: The arguments of the method 'Move(dx.l, )' do not match with their declaration in the class Shape above."
