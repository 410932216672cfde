IncludeFile "/dev/null"
