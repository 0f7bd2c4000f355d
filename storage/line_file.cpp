// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <new>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "storage/atomic_file_writer.h"

namespace perceptron {
namespace {

// Opened non-blocking, so that a named pipe is refused at once instead of waiting for a writer.
// With O_NOFOLLOW the open itself refuses a link, so nothing can swap one in after a check.
class ReadDescriptor {
 public:
  ReadDescriptor(const std::string& path, FinalLink link)
      : descriptor_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC |
                                             (link == FinalLink::Refuse ? O_NOFOLLOW : 0))) {}
  ~ReadDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Line ends are looked for eight bytes at a time: a perceptron file has a million lines of a
// few characters each, and a byte loop there costs as much as reading the file.
constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// The high bit set in exactly those bytes of `word` that are zero.
std::uint64_t zeroBytes(std::uint64_t word) {
  return ~(((word & kLowSevenBits) + kLowSevenBits) | word | kLowSevenBits);
}

// `count` bytes (at most eight) from `at` as a word whose lowest byte is the first, with zero
// bytes after them.
std::uint64_t loadWord(const char* at, std::size_t count) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, at, count);
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[i];
  return word;
}

std::uint64_t loadWord(const char* at) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
  }
  return loadWord(at, 8);
}

// How many bytes of the word are marked (their high bit set, nothing else): added up in the
// top byte by one multiplication, which needs no popcount instruction.
std::size_t marksIn(std::uint64_t marks) {
  return static_cast<std::size_t>(((marks >> 7) * kEveryByte) >> 56);
}

}  // namespace

LineBuffer adoptLines(std::string text) {
  return *adoptLinesUpTo(std::move(text), std::numeric_limits<std::size_t>::max());
}

std::optional<LineBuffer> adoptLinesUpTo(std::string text, std::size_t most) {
  const char* const begin = text.data();
  const std::size_t size = text.size();
  if (size > UINT32_MAX) throw std::bad_alloc();

  // Sized for lines of eight bytes or more, which every file of numbers has; shorter ones grow
  // the index as they come. Pages never written to cost no memory.
  std::vector<std::uint32_t> starts;
  starts.reserve(std::min(size / 8, most) + 2);
  starts.push_back(0);
  std::size_t separators = 0;
  // A line starts after every CR and LF, except between the CR and the LF of a pair; the two
  // may lie in neighbouring words, so the last byte of each word is carried into the next.
  std::uint64_t endBefore = 0;
  std::uint64_t returnBefore = 0;
  for (std::size_t word = 0; word < size; word += 8) {
    const std::uint64_t bytes =
        size - word >= 8 ? loadWord(begin + word) : loadWord(begin + word, size - word);
    const std::uint64_t returns = zeroBytes(bytes ^ (kEveryByte * '\r'));
    const std::uint64_t feeds = zeroBytes(bytes ^ (kEveryByte * '\n'));
    const std::uint64_t ends = returns | feeds;
    const std::uint64_t pairedFeeds = feeds & ((returns << 8) | returnBefore);
    const std::uint64_t lineStarts = ((ends << 8) | endBefore) & ~pairedFeeds;
    endBefore = ends >> 56;
    returnBefore = returns >> 56;
    separators += marksIn(ends);
    // Every line start within the word, lowest address first.
    for (std::uint64_t marks = lineStarts; marks != 0; marks &= marks - 1)
      starts.push_back(static_cast<std::uint32_t>(word + static_cast<std::size_t>(std::countr_zero(marks)) / 8));
    if (starts.size() - 1 > most) return std::nullopt;
  }
  // After a line end in the last byte of a whole word the next line starts at the end; a last
  // line without an end still counts, its end marking where it stops.
  if (endBefore != 0) starts.push_back(static_cast<std::uint32_t>(size));
  if (starts.back() < size) starts.push_back(static_cast<std::uint32_t>(size));
  if (starts.size() - 1 > most) return std::nullopt;
  LineBuffer lines;
  lines.adopt(std::move(text), std::move(starts), separators);
  return lines;
}

LineBuffer splitLines(std::string_view text) { return adoptLines(std::string(text)); }

LineCount countLines(std::string_view text, std::size_t most) {
  const char* const begin = text.data();
  const std::size_t size = text.size();
  // Every CR and LF ends a line, except the LF of a CR LF pair; counted a word at a time, and
  // given up as soon as the count is beyond the bound.
  LineCount count;
  std::uint64_t carriedReturn = 0;  // the CR in the last byte of the word before
  for (std::size_t word = 0; word < size; word += 8) {
    const std::uint64_t bytes =
        size - word >= 8 ? loadWord(begin + word) : loadWord(begin + word, size - word);
    const std::uint64_t returns = zeroBytes(bytes ^ (kEveryByte * '\r'));
    const std::uint64_t feeds = zeroBytes(bytes ^ (kEveryByte * '\n'));
    const std::uint64_t pairs = feeds & ((returns << 8) | carriedReturn);
    carriedReturn = returns >> 56;
    const std::size_t ends = marksIn(returns | feeds);
    count.lineEnds += ends;
    count.lines += ends - marksIn(pairs);
    if (count.lines > most) return count;
  }
  // A last line without an end still counts.
  if (size > 0 && !isLineEnd(begin[size - 1])) ++count.lines;
  return count;
}

bool hasMoreLinesThan(std::string_view text, std::size_t most) {
  return countLines(text, most).lines > most;
}

std::string readWholeFile(const std::string& path, FinalLink link, const LineFileLimits& limits) {
  const auto cannotOpen = [&path](std::string_view reason) {
    return FileError(messages::withReason(messages::cannotOpenFile(path), reason));
  };
  const auto tooLarge = [&] {
    return limits.tooLarge != nullptr ? FileError(limits.tooLarge(path))
                                      : cannotOpen(messages::kFileTooLarge);
  };
  // The empty name of a file never chosen: there is no system reason to give.
  if (path.empty()) throw FileError(messages::cannotOpenFile(path));
  const ReadDescriptor file(path, link);
  if (file.get() < 0) {
    if (link == FinalLink::Refuse && errno == ELOOP) throw cannotOpen(messages::kBufferIsALink);
    throw cannotOpen(messages::systemReason(errno));
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw cannotOpen(messages::systemReason(errno));
  if (S_ISDIR(status.st_mode)) throw cannotOpen(messages::systemReason(EISDIR));
  if (!S_ISREG(status.st_mode)) throw cannotOpen(messages::kNotAPlainFile);
  if (static_cast<std::uint64_t>(status.st_size) > limits.bytes) throw tooLarge();

  // The size is a hint: a file that grows or shrinks meanwhile is read to its end all the same,
  // but never beyond the limit.
  std::string text;
  text.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) {
      if (text.size() > limits.bytes) throw tooLarge();
      text.resize(std::min<std::size_t>(text.size() * 2, limits.bytes + 1));
    }
    const ssize_t got = ::read(file.get(), text.data() + filled, text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw cannotOpen(messages::systemReason(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  return text;
}

LineBuffer loadLineFile(const std::string& path, FinalLink link, const LineFileLimits& limits) {
  // The split stops at the first line beyond the bound: the line index of a file of line ends
  // is what would not fit.
  std::optional<LineBuffer> lines = adoptLinesUpTo(readWholeFile(path, link, limits), limits.lines);
  if (!lines) {
    throw FileError(limits.tooManyLines != nullptr
                        ? limits.tooManyLines(path)
                        : messages::withReason(messages::cannotOpenFile(path),
                                               messages::tooManyLines(integerText(
                                                   static_cast<std::int32_t>(limits.lines)))));
  }
  return std::move(*lines);
}

void saveLineFile(const std::string& path, const LineBuffer& lines, FinalLink link) {
  // Lines are gathered into chunks of about a megabyte, so a million short lines cost a few
  // dozen writes instead of a million, without a second copy of the whole text.
  constexpr std::size_t kChunk = 1 << 20;
  AtomicFileWriter writer(path, link);
  std::string chunk;
  chunk.reserve(kChunk);
  for (int i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (chunk.size() + line.size() + 2 > kChunk) {
      writer.write(chunk);
      chunk.clear();
    }
    if (line.size() + 2 > kChunk) {
      writer.write(line);
      writer.write("\r\n");
    } else {
      chunk.append(line);
      chunk.append("\r\n");
    }
  }
  writer.write(chunk);
  writer.commit();
}

}  // namespace perceptron
