IncludePath "res\"
DataSection
  Start:
  IncludeBinary "logo.png"
  IncludeBinary "..\data\map.bin"
  IncludeBinary "C:\abs\file.bin"
  IncludeBinary #PB_Compiler_Home + "x.bin"
  IncludeBinary
  Stop:
EndDataSection
