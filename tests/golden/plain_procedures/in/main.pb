; Inventory report - plain PureBasic, no classes
EnableExplicit

#MaxItems = 100
#Version = 3

Enumeration Colour
#Red
	#Green = 5
        #Blue
EndEnumeration

Structure Item
  name.s
  count.l
  price.d
EndStructure

Global NewList items.Item()
Global Dim totals.d(#MaxItems)

Macro Square(x)
  ((x) * (x))
EndMacro

Procedure.d ItemValue(*it.Item)
  ProcedureReturn *it\count * *it\price
EndProcedure

Procedure AddItem(name.s,count.l,price.d=1.5)
AddElement(items())
items()\name=name
   items()\count = count
	items()\price = price
EndProcedure

Procedure.s Describe(colour)
  Protected text.s
  Select colour
    Case #Red
      text = "red"
    Case #Green, #Blue
      text = "green or blue"
    Default
      text = "unknown"
  EndSelect
  ProcedureReturn text
EndProcedure

Procedure Report()
  Protected i, sum.d
  ForEach items()
    sum + ItemValue(@items())
  Next

  For i = 0 To #MaxItems-1 Step 2
    If totals(i) > 0 : sum + totals(i) : EndIf
  Next i
  CompilerIf #PB_Compiler_OS = #PB_OS_Windows
    MessageRequester("Report", StrD(sum, 2))
  CompilerElse
    Debug StrD(sum, 2)
  CompilerEndIf
EndProcedure

AddItem("bolt", 10, 0.25)
AddItem("nut", $1F, 1.5e-2)
Report()
End

DataSection
  Prices:
  Data.d 0.25, 1.5
  Data.s "bolt", "nut"
EndDataSection
; IDE Options = PureBasic 6.04 LTS (Windows - x64)
; CursorPosition = 12
; EnableXP
