; Grьяe an alle Ц Preise in А
Procedure Grья(name.s)
  Debug "Hallo " + name + ", Preis: 5 А"
EndProcedure
Grья("Zoл")
