// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Hands memory that a cleared list or map has freed back to the system. The C library keeps
// large freed blocks for reuse, so without this the editor would hold a file's worth of memory
// until it ends.
void releaseFreedMemory();
