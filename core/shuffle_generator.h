// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The generator behind the example order and the test share. It is separate from the
// program's RandomSequence, which the start-up chart and fill share: training on a set never
// changes what those show, and the same seed gives the same order on every machine.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace perceptron {

// SplitMix64: small, fast and good enough to shuffle examples.
class ShuffleGenerator {
 public:
  explicit ShuffleGenerator(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number in 0 .. bound - 1 without the bias of a plain remainder (bound > 0).
  std::uint64_t below(std::uint64_t bound) {
    const std::uint64_t limit = -bound % bound;  // 2^64 mod bound
    for (;;) {
      const std::uint64_t value = next();
      if (value >= limit) return value % bound;
    }
  }

  // Fisher-Yates, from the last element down.
  template <class T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(i)]);
  }

 private:
  std::uint64_t state_;
};

}  // namespace perceptron
