// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An in-memory synapse map or vector list that keeps its lines in a LineBuffer, as the
// window's text view does, and counts the bulk calls.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/line_buffer.h"
#include "core/ports.h"

namespace perceptron::testing {

class MemoryTextList : public TextList {
 public:
  MemoryTextList() = default;
  MemoryTextList(std::initializer_list<std::string_view> lines) {
    for (const auto line : lines) lines_.append(line);
  }

  int lineCount() const override { return lines_.size(); }
  std::string line(int index) const override {
    if (index < 0 || index >= lines_.size()) return {};
    return std::string(lines_[index].substr(0, kMaxLineLength));
  }
  void clear() override { lines_.clear(); }
  void append(std::string_view text) override { lines_.append(text); }
  LineBuffer lines() const override {
    ++bulkReads;
    return lines_;
  }
  void setLines(LineBuffer lines) override {
    ++bulkWrites;
    lines_ = std::move(lines);
  }

  std::vector<std::string> all() const {
    std::vector<std::string> result;
    for (int i = 0; i < lines_.size(); ++i) result.emplace_back(lines_[i]);
    return result;
  }

  mutable int bulkReads = 0;
  int bulkWrites = 0;

 private:
  LineBuffer lines_;
};

inline LineBuffer lineBufferOf(const std::vector<std::string>& lines) {
  LineBuffer buffer;
  for (const auto& line : lines) buffer.append(line);
  return buffer;
}

}  // namespace perceptron::testing
