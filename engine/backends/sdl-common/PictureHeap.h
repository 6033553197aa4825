#pragma once
// How glibc's heap holds the memory of pictures, which are large and come and go.
#include <functional>

namespace engine {

/// Puts buffers of 256 KiB and more in mappings of their own, so a dropped picture gives its
/// memory back at once (a fixed threshold: glibc's own rises past 2 MiB as such buffers are
/// freed, and the soak then peaks 14 MiB higher). Once a process; returns what gives back
/// the heap pages that smaller buffers left free, which glibc keeps resident until asked.
std::function<void()> pictureHeapTrim();

}  // namespace engine
