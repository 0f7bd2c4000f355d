#pragma once

// Many lines of text kept in one character buffer with an index of line ends, so that a
// million-line perceptron text costs one allocation instead of a million.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace perceptron {

class LineBuffer {
 public:
  int size() const { return static_cast<int>(ends_.size()); }
  bool empty() const { return ends_.empty(); }

  std::string_view operator[](int index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(chars_).substr(begin, ends_[index] - begin);
  }

  void append(std::string_view line) {
    chars_.append(line);
    ends_.push_back(chars_.size());
  }

  // Moves every later line, so it suits a line near the end or a rare change.
  void replace(int index, std::string_view line) {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    const std::size_t oldEnd = ends_[index];
    chars_.replace(begin, oldEnd - begin, line);
    const std::size_t newEnd = begin + line.size();
    for (std::size_t i = static_cast<std::size_t>(index); i < ends_.size(); ++i)
      ends_[i] = ends_[i] - oldEnd + newEnd;
  }

  // Takes over lines already laid out: `characters` holds them back to back, `ends[k]` is the
  // end of line k, increasing.
  void assign(std::string characters, std::vector<std::size_t> ends) {
    chars_ = std::move(characters);
    ends_ = std::move(ends);
  }

  // Gives the memory back, too: a cleared list of a million lines must not keep it. Swapped,
  // not assigned: moving an empty string in keeps the old buffer.
  void clear() {
    std::string().swap(chars_);
    std::vector<std::size_t>().swap(ends_);
  }

  void reserve(std::size_t lines, std::size_t characters) {
    ends_.reserve(lines);
    chars_.reserve(characters);
  }

  // All lines back to back, without separators.
  const std::string& characters() const { return chars_; }
  std::size_t characterCount() const { return chars_.size(); }

  friend bool operator==(const LineBuffer&, const LineBuffer&) = default;

 private:
  std::string chars_;
  std::vector<std::size_t> ends_;
};

}  // namespace perceptron
