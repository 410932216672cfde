x = NewObject Missing
