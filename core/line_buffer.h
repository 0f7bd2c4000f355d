// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Many lines of text kept in one character buffer with an index of where each line starts, so
// that a million-line perceptron text costs one allocation instead of a million. A text read
// from a file is kept as it was read, its line ends (CR, LF or CR LF) in place between the
// lines; lines appended later are kept back to back. A line never holds a CR or an LF, so the
// characters before the next start tell a line end from the line's own text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace perceptron {

class LineBuffer {
 public:
  int size() const { return static_cast<int>(starts_.size()) - 1; }
  bool empty() const { return starts_.size() == 1; }

  std::string_view operator[](int index) const {
    const std::size_t begin = starts_[static_cast<std::size_t>(index)];
    std::size_t end = starts_[static_cast<std::size_t>(index) + 1];
    if (end > begin && isLineEnd(chars_[end - 1])) {
      --end;
      if (end > begin && chars_[end] == '\n' && chars_[end - 1] == '\r') --end;
    }
    return std::string_view(chars_).substr(begin, end - begin);
  }

  // Every line with whatever lies between them, for readers that look at a line's neighbours.
  std::string_view characters() const { return chars_; }

  // The bytes line `index` spans in the buffer, its line end included, read off the index alone.
  std::size_t lineSpan(int index) const {
    return starts_[static_cast<std::size_t>(index) + 1] - starts_[static_cast<std::size_t>(index)];
  }

  // How many bytes every line end takes, when the buffer holds a text as it was read and all its
  // line ends are alike (CR LF throughout, or single CRs and LFs); nullopt otherwise. Then every
  // line but the last is its span less that many bytes, known without reading the text.
  std::optional<std::size_t> uniformLineEndBytes() const {
    if (separatorCount_ == 0 || empty()) return std::nullopt;
    const std::size_t ends = static_cast<std::size_t>(size()) - (isLineEnd(chars_.back()) ? 0 : 1);
    if (separatorCount_ == 2 * ends) return 2;
    if (separatorCount_ == ends) return 1;
    return std::nullopt;
  }

  void append(std::string_view line) {
    chars_.append(line);
    starts_.push_back(offset(chars_.size()));
  }

  // Moves every later line, so it suits a line near the end or a rare change.
  void replace(int index, std::string_view line) {
    const std::string_view old = (*this)[index];
    const std::size_t begin = starts_[static_cast<std::size_t>(index)];
    chars_.replace(begin, old.size(), line);
    const auto shift =
        static_cast<std::int64_t>(line.size()) - static_cast<std::int64_t>(old.size());
    for (std::size_t k = static_cast<std::size_t>(index) + 1; k < starts_.size(); ++k)
      starts_[k] = static_cast<std::uint32_t>(starts_[k] + shift);
  }

  // Takes over lines already laid out back to back: `ends[k]` is the end of line k, increasing.
  void assign(std::string characters, const std::vector<std::size_t>& ends) {
    chars_ = std::move(characters);
    starts_.assign(1, 0);
    starts_.reserve(ends.size() + 1);
    for (const std::size_t end : ends) starts_.push_back(offset(end));
    separatorCount_ = 0;
  }

  // Takes over a text as it was read, given where each of its lines starts and, last, where
  // the text ends; `separators` is how many of its characters are line ends.
  void adopt(std::string text, std::vector<std::uint32_t> starts, std::size_t separators) {
    chars_ = std::move(text);
    starts_ = std::move(starts);
    separatorCount_ = separators;
  }

  // Gives the memory back, too: a cleared list of a million lines must not keep it. Swapped,
  // not assigned: moving an empty string in keeps the old buffer.
  void clear() {
    std::string().swap(chars_);
    std::vector<std::uint32_t>(1, 0).swap(starts_);
    separatorCount_ = 0;
  }

  void reserve(std::size_t lines, std::size_t characters) {
    starts_.reserve(lines + 1);
    chars_.reserve(characters);
  }

  // The characters of all lines, line ends not counted.
  std::size_t characterCount() const { return chars_.size() - separatorCount_; }
  // What the buffer holds in memory, for the callers that bound it.
  std::size_t capacityBytes() const {
    return chars_.capacity() + starts_.capacity() * sizeof(std::uint32_t);
  }

  friend bool operator==(const LineBuffer& a, const LineBuffer& b) {
    if (a.size() != b.size()) return false;
    for (int k = 0; k < a.size(); ++k)
      if (a[k] != b[k]) return false;
    return true;
  }

 private:
  static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
  // Texts are bounded far below 4 GiB (files and lists by their limits); a larger one is more
  // than the program can hold.
  static std::uint32_t offset(std::size_t position) {
    if (position > UINT32_MAX) throw std::bad_alloc();
    return static_cast<std::uint32_t>(position);
  }

  std::string chars_;
  std::vector<std::uint32_t> starts_ = {0};  // line k spans starts_[k] .. starts_[k + 1]
  std::size_t separatorCount_ = 0;
};

}  // namespace perceptron
