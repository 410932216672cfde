Debug "aÿbÃ"
