#pragma once
// A shared library opened the first time one of its functions is called, not at start.
// libcurl and SDL_mixer each pull in a long chain of libraries (TLS, LDAP, Kerberos; the music
// codecs, FluidSynth, GLib) whose loading and constructors cost more than the rest of start-up;
// a run that sends no request or plays no sound never loads them. libraries.txt lists them and
// the functions the program calls; the build defines each of those functions as a stub that
// jumps through a slot of its library (cmake/OnDemand.cmake), so callers use the libraries'
// own headers, type checks and all.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace engine::ondemand {

class OnDemandLibrary {
public:
    OnDemandLibrary(const char* soname, const char* const* names, void** slots, size_t count)
        : soname_(soname), names_(names), slots_(slots), count_(count) {}

    const char* soname() const { return soname_; }
    /// Opens the library and fills the slot of every function listed for it, once, on the
    /// calling thread (ahead of its first call, or by that call); a call made meanwhile waits.
    /// A library or function that cannot be found ends the program with status 127 and a
    /// line naming it, as the dynamic loader does at start.
    void open();
    /// The functions listed for the library that it lacks (the library opened, no slot filled).
    std::vector<std::string> missing() const;

private:
    const char* soname_;
    const char* const* names_;
    void** slots_;
    size_t count_;
    std::once_flag opened_;
};

}  // namespace engine::ondemand
