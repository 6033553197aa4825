// Leak checking around the X11, GL and D-Bus client libraries.
#include <dlfcn.h>

#include <initializer_list>

// Those libraries keep allocations for the life of the process; they are not ours to free.
// Everything of our own is still checked.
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

namespace {

// SDL loads the X11 and GL libraries itself, and Mesa its driver, and they are unloaded when
// video shuts down, after which the leak checker can no longer name them. Holding them open
// keeps the suppressions above working.
struct KeepDisplayLibrariesLoaded {
    KeepDisplayLibrariesLoaded() {
        for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                                "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0", "libGL.so.1",
                                "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(lib, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
        }
    }
} keepDisplayLibrariesLoaded;

}  // namespace
