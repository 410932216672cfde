CompilerSelect (#PB_Compiler_OS)
  CompilerCase (#PB_OS_Windows)
    XIncludeFile "win/gfx.pbi"
  CompilerCase (#PB_OS_Linux), #PB_OS_MacOS
    XIncludeFile "posix/gfx.pbi"
CompilerEndSelect
InitGfx()
