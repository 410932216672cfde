CompilerIf #PB_Compiler_OS = #PB_OS_Windows
  IncludePath "windows"
  XIncludeFile "api.pbi"
  IncludeBinary "icon.ico"
CompilerElse
  XIncludeFile "unix.pbi"
CompilerEndIf
