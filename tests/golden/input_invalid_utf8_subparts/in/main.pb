Debug "aâ‚bÀ¯cí €dô€€e€f"
; ğŸ˜