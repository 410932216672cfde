XIncludeFile "lib"
