CompilerError "Could not find or parse file: tool.pb"
