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
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "storage/atomic_file_writer.h"
#include "storage/line_end_bits.h"

namespace perceptron {
namespace {

// Closed when the reading ends, however it ends.
class ReadDescriptor {
 public:
  explicit ReadDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~ReadDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;
  int get() const { return descriptor_; }
  int release() { return std::exchange(descriptor_, -1); }

 private:
  int descriptor_;
};

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// The line index is written ahead by up to a block's entries, and grows in blocks.
constexpr std::size_t kStartsSlack = kLineEndBlock;
constexpr std::size_t kStartsBlock = 1 << 16;

}  // namespace

LineBuffer adoptLines(std::string text) {
  return *adoptLinesUpTo(std::move(text), std::numeric_limits<std::size_t>::max());
}

std::optional<LineBuffer> adoptLinesUpTo(std::string text, std::size_t most) {
  const char* const begin = text.data();
  const std::size_t size = text.size();
  if (size > UINT32_MAX) throw std::bad_alloc();

  // Written through a plain pointer, eight entries for every block whether it has them or not
  // (the next block overwrites what was not one), so that a block of longer lines costs no
  // branch on its count of line starts. The index grows a block at a time; pages never written cost
  // no memory.
  std::vector<std::uint32_t> starts;
  starts.reserve(std::min(size / 8, most) + 2 + kStartsSlack);
  starts.resize(std::min<std::size_t>(starts.capacity(), kStartsBlock));
  std::uint32_t* out = starts.data();
  std::uint32_t* limit = out + starts.size() - kStartsSlack;
  *out++ = 0;
  std::size_t separators = 0;
  // A line starts after every CR and LF, except between the CR and the LF of a pair; the two
  // may lie in neighbouring blocks, so the last byte of each block is carried into the next.
  std::uint64_t endBefore = 0;
  std::uint64_t returnBefore = 0;
  for (std::size_t block = 0; block < size; block += kLineEndBlock) {
    const LineEndMasks masks = size - block >= kLineEndBlock
                                   ? lineEndMasks(begin + block)
                                   : lineEndMasksOfTail(begin + block, size - block);
    const std::uint64_t ends = masks.returns | masks.feeds;
    const std::uint64_t pairedFeeds = masks.feeds & ((masks.returns << 1) | returnBefore);
    std::uint64_t lineStarts = ((ends << 1) | endBefore) & ~pairedFeeds;
    endBefore = ends >> (kLineEndBlock - 1);
    returnBefore = masks.returns >> (kLineEndBlock - 1);
    separators += bitsIn(ends);

    // Eight entries are written whether the block has them or not; a block of short lines
    // writes its further ones one by one.
    const auto at = static_cast<std::uint32_t>(block);
    const std::size_t startsHere = bitsIn(lineStarts);
    for (std::size_t i = 0; i < 8; ++i) {
      out[i] = at + static_cast<std::uint32_t>(std::countr_zero(lineStarts));
      lineStarts &= lineStarts - 1;
    }
    for (std::size_t i = 8; i < startsHere; ++i) {
      out[i] = at + static_cast<std::uint32_t>(std::countr_zero(lineStarts));
      lineStarts &= lineStarts - 1;
    }
    out += startsHere;
    if (out > limit) {
      const auto written = static_cast<std::size_t>(out - starts.data());
      if (written - 1 > most) return std::nullopt;
      starts.resize(starts.size() * 2);
      out = starts.data() + written;
      limit = starts.data() + starts.size() - kStartsSlack;
    }
  }
  starts.resize(static_cast<std::size_t>(out - starts.data()));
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
  // Every CR and LF ends a line, except the LF of a CR LF pair; counted a block at a time, and
  // given up as soon as the count is beyond the bound.
  LineCount count;
  std::uint64_t returnBefore = 0;  // the CR in the last byte of the block before
  for (std::size_t block = 0; block < size; block += kLineEndBlock) {
    const LineEndMasks masks = size - block >= kLineEndBlock
                                   ? lineEndMasks(begin + block)
                                   : lineEndMasksOfTail(begin + block, size - block);
    const std::uint64_t pairs = masks.feeds & ((masks.returns << 1) | returnBefore);
    returnBefore = masks.returns >> (kLineEndBlock - 1);
    const std::size_t ends = bitsIn(masks.returns | masks.feeds);
    count.lineEnds += ends;
    count.lines += ends - bitsIn(pairs);
    if (count.lines > most) return count;
  }
  // A last line without an end still counts.
  if (size > 0 && !isLineEnd(begin[size - 1])) ++count.lines;
  return count;
}

bool hasMoreLinesThan(std::string_view text, std::size_t most) {
  return countLines(text, most).lines > most;
}

namespace {

FileError cannotOpen(const std::string& path, std::string_view reason) {
  return FileError(messages::withReason(messages::cannotOpenFile(path), reason));
}

FileError tooLarge(const std::string& path, const LineFileLimits& limits) {
  return limits.tooLarge != nullptr ? FileError(limits.tooLarge(path))
                                    : cannotOpen(path, messages::kFileTooLarge);
}

// Opens `path` for reading with every check of readWholeFile; the file's size in `size`. Opened
// non-blocking, so that a named pipe is refused at once instead of waiting for a writer. With
// O_NOFOLLOW the open itself refuses a link, so nothing can swap one in after a check.
int openForReading(const std::string& path, FinalLink link, const LineFileLimits& limits,
                   std::uint64_t& size) {
  // The empty name of a file never chosen: there is no system reason to give.
  if (path.empty()) throw FileError(messages::cannotOpenFile(path));
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC |
                                                  (link == FinalLink::Refuse ? O_NOFOLLOW : 0));
  if (descriptor < 0) {
    if (link == FinalLink::Refuse && errno == ELOOP)
      throw cannotOpen(path, messages::kBufferIsALink);
    throw cannotOpen(path, messages::systemReason(errno));
  }
  ReadDescriptor file(descriptor);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) throw cannotOpen(path, messages::systemReason(errno));
  if (S_ISDIR(status.st_mode)) throw cannotOpen(path, messages::systemReason(EISDIR));
  if (!S_ISREG(status.st_mode)) throw cannotOpen(path, messages::kNotAPlainFile);
  if (static_cast<std::uint64_t>(status.st_size) > limits.bytes) throw tooLarge(path, limits);
  size = static_cast<std::uint64_t>(status.st_size);
  return file.release();
}

}  // namespace

FileReader::FileReader(const std::string& path, FinalLink link, const LineFileLimits& limits)
    : path_(path), descriptor_(openForReading(path, link, limits, size_)) {}

FileReader::~FileReader() { ::close(descriptor_); }

std::size_t FileReader::readAt(std::uint64_t offset, char* into, std::size_t length) {
  std::size_t filled = 0;
  while (filled < length) {
    const ssize_t got = ::pread(descriptor_, into + filled, length - filled,
                                static_cast<off_t>(offset + filled));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw cannotOpen(path_, messages::systemReason(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return filled;
}

std::string readWholeFile(const std::string& path, FinalLink link, const LineFileLimits& limits) {
  std::uint64_t size = 0;
  const ReadDescriptor file(openForReading(path, link, limits, size));

  // The size is a hint: a file that grows or shrinks meanwhile is read to its end all the same,
  // but never beyond the limit.
  std::string text;
  text.resize(static_cast<std::size_t>(size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) {
      if (text.size() > limits.bytes) throw tooLarge(path, limits);
      text.resize(std::min<std::size_t>(text.size() * 2, limits.bytes + 1));
    }
    const ssize_t got = ::read(file.get(), text.data() + filled, text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw cannotOpen(path, messages::systemReason(errno));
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
