Procedure Shape_Shape(*this.sShape, name.s ) : Protected *thisM.Shape = *this
  *this\name$ = name
EndProcedure

Procedure Shape_Describe(*this.sShape ) : Protected *thisM.Shape = *this
  Debug *this\name$
EndProcedure

Procedure Circle_Circle(*this.sCircle, r.d ) : Protected *thisM.Circle = *this
  *thisM\Shape("circle")
  *this\radius = r
EndProcedure

Procedure Counter_Count(*this.sCounter ) : Protected *thisM.Counter = *this
  *this\n + 1
  Protected *c.Circle = constructCircle(*this\n)
EndProcedure 
