// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/zeroed_cells.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace perceptron {

// All bits zero is 0.0 in the binary floating-point format every supported system uses.
static_assert(std::numeric_limits<double>::is_iec559);

namespace {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// Anonymous pages, aligned to a huge page: a huge page more is mapped, and what lies outside
// the aligned block is given back at once.
double* mapAlignedZeros(std::size_t bytes) {
  void* mapped = ::mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = start + bytes + kHugePage;
  if (aligned > start) ::munmap(mapped, aligned - start);
  if (end > aligned + bytes)
    ::munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  // Only a hint: without huge pages the block is the same zeroed memory in ordinary pages.
  ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<double*>(aligned);
}
#endif
}  // namespace

void ZeroedCellsRelease::operator()(double* cells) const {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (mappedBytes != 0) {
    ::munmap(cells, mappedBytes);
    return;
  }
#endif
  std::free(cells);
}

ZeroedCells allocateZeroedCells(std::size_t count) {
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(double)) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const std::size_t bytes = (count * sizeof(double) + kHugePage - 1) / kHugePage * kHugePage;
  if (double* cells = mapAlignedZeros(bytes)) return ZeroedCells(cells, {bytes});
#endif
  auto* cells = static_cast<double*>(std::calloc(count, sizeof(double)));
  if (cells == nullptr) throw std::bad_alloc();
  return ZeroedCells(cells, {0});
}

}  // namespace perceptron
