#include "storage/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/errors.h"
#include "core/messages.h"
#include "storage/atomic_file_writer.h"

namespace perceptron {
namespace {

class ReadDescriptor {
 public:
  explicit ReadDescriptor(const std::string& path)
      : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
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

}  // namespace

LineBuffer splitLines(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto lineEnds = static_cast<std::size_t>(std::count_if(begin, end, isLineEnd));

  LineBuffer lines;
  lines.reserve(lineEnds + 1, text.size());
  const char* start = begin;
  while (start != end) {
    const char* stop = std::find_if(start, end, isLineEnd);
    lines.append(std::string_view(start, static_cast<std::size_t>(stop - start)));
    if (stop == end) break;
    start = stop + 1;
    if (*stop == '\r' && start != end && *start == '\n') ++start;
  }
  return lines;
}

std::string readWholeFile(const std::string& path) {
  const auto cannotOpen = [&path] { return FileError(messages::cannotOpenFile(path)); };
  const ReadDescriptor file(path);
  if (file.get() < 0) throw cannotOpen();
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || S_ISDIR(status.st_mode)) throw cannotOpen();

  // The size is a hint: a file that grows or shrinks meanwhile, or one that reports no size,
  // is read to its end all the same.
  std::string text;
  text.resize(S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) + 1 : 65536);
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) text.resize(text.size() * 2);
    const ssize_t got = ::read(file.get(), text.data() + filled, text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw cannotOpen();
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  return text;
}

LineBuffer loadLineFile(const std::string& path) { return splitLines(readWholeFile(path)); }

void saveLineFile(const std::string& path, const LineBuffer& lines) {
  // Lines are gathered into chunks of about a megabyte, so a million short lines cost a few
  // dozen writes instead of a million, without a second copy of the whole text.
  constexpr std::size_t kChunk = 1 << 20;
  AtomicFileWriter writer(path);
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
