// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An example file read once: its bytes are kept, so that another count of target columns only
// parses them again, and the file is read anew only when it changed on disk (its size or its
// time of change) or another file is asked for.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/example_set.h"

namespace perceptron {

class ExampleFileCache {
 public:
  // The set in `path` with `targetColumns`, as readExampleFile gives it, with its failures.
  const ExampleSet& set(const std::string& path, int targetColumns);
  // How often a file was read from disk and how often parsed, since the cache was made.
  int reads() const { return reads_; }
  int parses() const { return parses_; }
  void clear();

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed{};
    bool operator==(const Stamp&) const = default;
  };
  std::string path_;
  std::optional<Stamp> stamp_;
  std::string bytes_;
  std::optional<int> targetColumns_;
  ExampleSet set_;
  int reads_ = 0;
  int parses_ = 0;
};

}  // namespace perceptron
