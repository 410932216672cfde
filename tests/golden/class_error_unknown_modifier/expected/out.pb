

CompilerError "main.pb:3: Unknown method modifier: Flx (Flex, Force, Fixed or Abstract)"
