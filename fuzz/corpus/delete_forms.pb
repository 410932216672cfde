Class Item
  Item()
  Drop()
  *next.Item
EndClass
Procedure Item.Item() : EndProcedure
Procedure Item.Drop()
  DeleteObject This\next
  DeleteObject ->next
  DeleteObject *this\next : n - 1
  DeleteObject this->next ; gone
EndProcedure
a.Item = NewObject Item
*p.Item = NewObject Item()
DeleteObject a
DeleteObject *p\next
DeleteObject a->b
DeleteObject items()->next
DeleteObject 5