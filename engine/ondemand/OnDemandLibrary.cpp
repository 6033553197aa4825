#include "OnDemandLibrary.h"

#include <dlfcn.h>

#include <atomic>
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

void* openOrExit(const char* soname) {
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) cannotLoad(::dlerror());
    return handle;
}
}  // namespace

void OnDemandLibrary::open() {
    std::call_once(opened_, [this] {
        void* handle = openOrExit(soname_);
        for (size_t i = 0; i < count_; ++i) {
            ::dlerror();
            void* found = ::dlsym(handle, names_[i]);
            if (!found) {
                const char* why = ::dlerror();
                cannotLoad(why ? why : names_[i]);
            }
            // A stub reads its slot without the once flag: a slot is written whole, once.
            std::atomic_ref<void*>(slots_[i]).store(found, std::memory_order_release);
        }
    });
}

std::vector<std::string> OnDemandLibrary::missing() const {
    void* handle = openOrExit(soname_);
    std::vector<std::string> out;
    for (size_t i = 0; i < count_; ++i)
        if (!::dlsym(handle, names_[i])) out.emplace_back(names_[i]);
    return out;  // left open, as open() leaves it: what its constructors made stays theirs
}

}  // namespace engine::ondemand
