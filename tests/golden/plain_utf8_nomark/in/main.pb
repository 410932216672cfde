; Grüße an alle – Preise in €
Procedure Grüß(name.s)
  Debug "Hallo " + name + ", Preis: 5 €"
EndProcedure
Grüß("Zoë")
