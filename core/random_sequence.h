// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace perceptron {

// The program's one pseudo-random sequence: a 32-bit linear congruential generator that
// always starts from seed 0, so every run shows the same start-up chart and weights.
class RandomSequence {
 public:
  // A whole number in 0..n-1 for n > 0, 0 for n = 0, spread over the 32-bit range for n < 0.
  std::int32_t draw(std::int32_t n) {
    seed_ = seed_ * 134775813u + 1u;
    const std::uint64_t product = static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product >> 32));
  }

  std::uint32_t seed() const { return seed_; }

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace perceptron
