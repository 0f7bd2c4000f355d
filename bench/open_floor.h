// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The floor of Open, shared by the benchmarks that compare with it: a perceptron file read in
// one go, split at its line ends by a byte loop, and every line after the name converted by
// from_chars into `values` (sized for them), on one thread. Nothing is checked and no index is
// kept.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace perceptron::bench {

inline void readNumbersTheBareWay(const std::string& path, std::vector<double>& values) {
  std::string text(std::filesystem::file_size(path), '\0');
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr || std::fread(text.data(), 1, text.size(), in) != text.size()) std::abort();
  std::fclose(in);
  const char* pos = text.data();
  const char* const end = pos + text.size();
  std::size_t index = 0;
  bool nameLine = true;
  while (pos < end) {
    const char* stop = pos;
    while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
    if (!nameLine) std::from_chars(pos, stop, values[index++]);
    nameLine = false;
    pos = stop + 1;
    if (pos < end && *stop == '\r' && *pos == '\n') ++pos;
  }
}

}  // namespace perceptron::bench
