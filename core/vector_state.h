// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's raster painting runs AVX code that leaves the upper halves of the vector registers in
// use; the plain double arithmetic compiled for the baseline that follows it on the same thread
// then pays a transition penalty on every instruction (about 2.7 × slower on the machines we
// measured). A picture that computes after painting clears that state first, and so does a
// command that reads the window's text (Qt's string code uses such registers too) before its
// arithmetic.
inline void clearUpperVectorState() {
#if defined(__x86_64__) && defined(__GNUC__)
  if (__builtin_cpu_supports("avx")) asm volatile("vzeroupper" ::: "memory");
#endif
}
