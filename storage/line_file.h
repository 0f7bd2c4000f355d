// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text files as lists of lines. Reading takes carriage return, line feed or both as the end of
// a line, and a last line without an end still counts; writing ends every line with CR LF.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/line_buffer.h"
#include "storage/atomic_file_writer.h"

namespace perceptron {

LineBuffer splitLines(std::string_view text);
// The same, keeping the text itself as the lines' buffer: its line ends stay in place.
LineBuffer adoptLines(std::string text);
// The same, giving up with nullopt as soon as the lines are more than `most`.
std::optional<LineBuffer> adoptLinesUpTo(std::string text, std::size_t most);

// The lines splitLines would give and the CR and LF characters among them; counting stops as
// soon as the lines are more than `most`.
struct LineCount {
  std::size_t lineEnds = 0;
  std::size_t lines = 0;
};
LineCount countLines(std::string_view text, std::size_t most);
// Whether splitLines would give more than `most` lines; quick to say yes.
bool hasMoreLinesThan(std::string_view text, std::size_t most);

// Ten times a full-size perceptron file (about 25 MB) and far beyond any vector file; a larger
// file is taken for a wrong choice rather than read into memory.
inline constexpr std::uint64_t kLargestFile = std::uint64_t{256} << 20;
// A full-size perceptron has 1,000,007 lines. Each line costs its index entry on top of its
// characters, so a file of nothing but line ends would take nine times its size.
inline constexpr std::size_t kMostFileLines = 2'000'000;

// What a read refuses, and how it says so.
struct LineFileLimits {
  std::uint64_t bytes = kLargestFile;  // refused from the file's size, before reading
  std::size_t lines = kMostFileLines;  // refused after reading, before splitting
  std::string (*tooLarge)(std::string_view path) = nullptr;      // null: "file too large"
  std::string (*tooManyLines)(std::string_view path) = nullptr;  // null: "too many lines"
};

// The whole file in one read. FileError "Cannot open file <path>: <reason>" when it cannot be
// read, is not a plain file (a folder, a pipe, a device) or is larger than the limit; with
// FinalLink::Refuse also when the name is a symbolic link.
std::string readWholeFile(const std::string& path, FinalLink link = FinalLink::Follow,
                          const LineFileLimits& limits = {});
// A file opened for reading with the checks and failures of readWholeFile, read in pieces where
// they are wanted: a format with a header reads its data straight into the memory it keeps.
class FileReader {
 public:
  explicit FileReader(const std::string& path, FinalLink link = FinalLink::Follow,
                      const LineFileLimits& limits = {});
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // The size when opened.
  std::uint64_t size() const { return size_; }
  // Up to `length` bytes from `offset`, fewer only where the file ends. FileError "Cannot open
  // file <path>: <reason>" when the system fails.
  std::size_t readAt(std::uint64_t offset, char* into, std::size_t length);

 private:
  std::string path_;
  std::uint64_t size_ = 0;
  int descriptor_;
};

LineBuffer loadLineFile(const std::string& path, FinalLink link = FinalLink::Follow,
                        const LineFileLimits& limits = {});

// Replaces the file atomically. FileError "Cannot create file <path>: <reason>" on failure,
// leaving any old file as it was.
void saveLineFile(const std::string& path, const LineBuffer& lines,
                  FinalLink link = FinalLink::Follow);

}  // namespace perceptron
