#Name = "app"
CompilerSelect #PB_Compiler_OS
  CompilerCase #PB_OS_Windows
    #Home = "C:\app\"
    CompilerCase #PB_OS_Linux, #PB_OS_MacOS
      CompilerIf Not #PB_Compiler_OS = #PB_OS_MacOS
        #Home = "/usr/share/app/"
      CompilerElse
        #Home = "/Applications/app/"
      CompilerEndIf
      CompilerDefault
        #Home = ""
      CompilerEndSelect
      Debug "/usr/share/app/" + "app" 
