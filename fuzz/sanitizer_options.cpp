// Runtime defaults of the sanitizers in tessalin_fuzz. ASAN_OPTIONS and UBSAN_OPTIONS in the
// environment still take precedence, option by option.

// AddressSanitizer keeps freed blocks in a quarantine (256 MB by default) to catch a use after
// free. Every input allocates and frees a few 64 KB text blocks and many strings, so a full-size
// quarantine keeps handing out fresh, cold memory: 10 MB, the size that OSS-Fuzz runs its
// targets with, still holds thousands of freed blocks and makes a run about half as fast again.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "quarantine_size_mb=10";
}

// A report of undefined behaviour with the stack that led to it.
extern "C" __attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
  return "print_stacktrace=1";
}
