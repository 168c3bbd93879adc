// The AddressSanitizer settings every test program starts with (the
// ASAN_OPTIONS of a run come on top of them).
//
// The leak check at exit must not follow the runtime's record of dynamic
// TLS blocks. The GL driver's code generator keeps thread-local variables in
// a library loaded at run time; the first GL frame drawn on the main thread
// allocates that thread's block for them. The runtime guesses each block's
// extent as it is handed out, and when the block happens to start 16 bytes
// into a page it takes the allocator's own chunk header for a C library
// header and records a range starting near address 0. The leak check then
// reads that range and its thread faults ("Tracer caught signal 11"): in
// about one of a hundred programs run whole and shuffled, where the heap's
// layout at the first frame varies with the order of the cases. Without the
// record the blocks are still roots: the check counts every allocation the
// dynamic linker made, TLS blocks among them, as reachable.
#if defined(__SANITIZE_ADDRESS__)

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

#endif
