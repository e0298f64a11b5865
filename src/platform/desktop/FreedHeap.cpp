#include "platform/desktop/FreedHeap.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::desktop {

bool KeepFreedHeap() {
#if defined(__GLIBC__)
    // Setting either stops glibc's adaptive thresholds, so both are set.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedFrom)) == 1 &&
           mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptBytes)) == 1;
#else
    return false;
#endif
}

}  // namespace engine::desktop
