; Grüße an alle – Preise in €
Procedure Gr ü ß(name.s)
  Debug "Hallo " + name + ", Preis: 5 €"
EndProcedure
Gr ü ß("Zoë") 
