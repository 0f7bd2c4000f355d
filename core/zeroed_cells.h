// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The weight matrix's memory: zeros straight from the system, never written first. On Linux
// the block is laid on huge pages where the system allows them, so that filling it at start-up
// takes four page faults instead of two thousand, and a sweep over all weights misses the
// address cache far less often; elsewhere it is an ordinary zeroed allocation.

#include <cstddef>
#include <memory>

namespace perceptron {

struct ZeroedCellsRelease {
  std::size_t mappedBytes = 0;  // 0: the cells came from calloc
  void operator()(double* cells) const;
};
using ZeroedCells = std::unique_ptr<double[], ZeroedCellsRelease>;

// `count` doubles, every one 0.0; std::bad_alloc when there is no memory for them.
ZeroedCells allocateZeroedCells(std::size_t count);

}  // namespace perceptron
