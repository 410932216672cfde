Class Counter
  Add(n.l)
  count
EndClass
