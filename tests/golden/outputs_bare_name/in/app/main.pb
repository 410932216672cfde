XIncludeFile "util.pbi"
Debug util
