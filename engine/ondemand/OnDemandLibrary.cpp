/*
 * Opens a shared library once, whichever thread asks first, and finds functions in it.
 */
#include "OnDemandLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine::ondemand {

namespace {
[[noreturn]] void cannotLoad(const char* what) {
    std::fprintf(stderr, "playroom: error while loading shared libraries: %s\n", what);
    std::fflush(stderr);
    // Skips exit handlers and static destructors, hence the flush by hand.
    std::_Exit(127);
}
}  // namespace

void OnDemandLibrary::open() {
    std::call_once(opened_, [this] {
        handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) cannotLoad(::dlerror());
    });
}

void* OnDemandLibrary::symbol(const char* name) {
    open();
    ::dlerror();
    void* found = ::dlsym(handle_, name);
    if (!found) {
        // Null when the symbol exists but its address is null; the name is then printed instead.
        const char* why = ::dlerror();
        cannotLoad(why ? why : name);
    }
    return found;
}

}  // namespace engine::ondemand
