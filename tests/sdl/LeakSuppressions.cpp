// The X11, GL and D-Bus client libraries keep allocations for the life of the process; they
// are not ours to free. Everything of our own is still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libEGL\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n"
           "leak:libpulse\n"
           "leak:libasound.so\n";
}
