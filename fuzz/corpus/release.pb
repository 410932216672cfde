Class Node
  Node(v.l)
  Release()
  v.l
  *child.Node
EndClass
Class Leaf Extends Node
  Leaf(v.l)
  Release()
EndClass
Procedure Node.Node(v.l)
  This\v = v
EndProcedure
Procedure Node.Release()
  If This\child : DeleteObject This\child : EndIf
EndProcedure
Procedure Leaf.Leaf(v.l)
  ; the base constructor first
  This\Base(v)
EndProcedure
Procedure Leaf.Release()
EndProcedure
n.Node = NewObject Node(1)
n\child = NewObject Leaf(2)
n->Release()
