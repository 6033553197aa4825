/*
 * Fixes glibc's mmap threshold on the first call; each call returns a trimming callback.
 */
#include "sdl-common/PictureHeap.h"

#include <malloc.h>

namespace engine {

std::function<void()> pictureHeapTrim() {
    static const bool mapped = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)mapped;
    return [] { malloc_trim(0); };
}

}  // namespace engine
