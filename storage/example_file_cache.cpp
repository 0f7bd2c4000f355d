// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/example_file_cache.h"

#include <system_error>

#include "core/messages.h"
#include "storage/example_file.h"
#include "storage/line_file.h"

namespace perceptron {

// Two checks in turn decide the work: a differing path or stamp reloads the bytes, and a differing
// column count parses them again. The returned reference is to `set_`, which a later call or
// clear() may overwrite.
const ExampleSet& ExampleFileCache::set(const std::string& path, int targetColumns) {
  std::error_code error;
  Stamp now;
  now.size = std::filesystem::file_size(path, error);
  if (!error) now.changed = std::filesystem::last_write_time(path, error);
  // A file that cannot be looked at is read again, which says why it cannot be read.
  const bool same = !error && path == path_ && stamp_ && *stamp_ == now;
  if (!same) {
    // Also empties `targetColumns_`, so new bytes are parsed even for an unchanged count.
    clear();
    LineFileLimits limits;
    limits.bytes = kLargestExampleFile;
    limits.tooLarge = [](std::string_view tooLarge) {
      return messages::exampleFileTooLarge(std::filesystem::path(tooLarge).filename().string());
    };
    bytes_ = readWholeFile(path, FinalLink::Follow, limits);
    ++reads_;
    path_ = path;
    // Taken before the read, so a file changed meanwhile mismatches next time.
    if (!error) stamp_ = now;
  }
  if (targetColumns_ != targetColumns) {
    // If parsing throws, the count stays empty and the next call parses the kept bytes again.
    targetColumns_.reset();
    set_ = parseExampleText(bytes_, std::filesystem::path(path).filename().string(), targetColumns);
    ++parses_;
    targetColumns_ = targetColumns;
  }
  return set_;
}

void ExampleFileCache::clear() {
  path_.clear();
  stamp_.reset();
  bytes_.clear();
  // clear() alone may keep the capacity, up to 256 MiB.
  bytes_.shrink_to_fit();
  targetColumns_.reset();
  set_ = ExampleSet{};
}

}  // namespace perceptron
