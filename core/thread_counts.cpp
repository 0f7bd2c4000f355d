// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/thread_counts.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <thread>

namespace perceptron {

// Asks the system anew on each call and gives at least 1, even where hardware_concurrency reports
// 0 for unknown.
int availableCores() {
#if defined(__linux__)
  cpu_set_t cores;
  // This fails when the kernel's mask is larger than cpu_set_t; the machine-wide count below then
  // serves.
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace perceptron
