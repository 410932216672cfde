Debug "a�b�" 
