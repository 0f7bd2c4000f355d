// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Does nothing where the C library is not glibc.
void releaseFreedMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}
