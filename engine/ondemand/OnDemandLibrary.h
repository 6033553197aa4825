#pragma once
// A shared library opened the first time one of its functions is called, not at start.
// libcurl and SDL_mixer each pull in a long chain of libraries (TLS, LDAP, Kerberos; the music
// codecs, FluidSynth, GLib) whose loading and constructors cost more than the rest of start-up;
// a run that sends no request or plays no sound never loads them. The functions the program
// calls are defined in this folder with the libraries' own declarations, each forwarding to
// the library's definition.
#include <mutex>

namespace engine::ondemand {

class OnDemandLibrary {
public:
    explicit OnDemandLibrary(const char* soname) : soname_(soname) {}

    /// Opens the library now, on the calling thread, ahead of its first call; a call made
    /// meanwhile waits for it.
    void open();
    /// The library's definition of `name`. A library or function that cannot be found ends the
    /// program with status 127 and a line naming it, as the dynamic loader does at start.
    void* symbol(const char* name);

private:
    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
};

/// The library's definition of the function declared as `name`, looked up once.
#define PLAYROOM_ON_DEMAND(library, name)                                                        \
    (*[] {                                                                                        \
        static auto* const found = reinterpret_cast<decltype(&name)>((library).symbol(#name)); \
        return found;                                                                             \
    }())

}  // namespace engine::ondemand
