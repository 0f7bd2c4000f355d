// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_output.h"

#include <cerrno>

#include "core/messages.h"

namespace perceptron::batch {

namespace {

// Writes text to C streams with each result checked, and turns a refusal into an OutputError
// worded for standard output or for the other stream. The callers clear errno before each stdio
// call, so a zero handed in here means that the call left no reason, and EIO is reported instead.
[[noreturn]] void failed(std::FILE* stream, int error) {
  // A stream whose error was set by an earlier write reports no error of its own now.
  const std::string reason = messages::systemReason(error != 0 ? error : EIO);
  throw OutputError(stream == stdout ? messages::batchOutputFailed(reason)
                                     : messages::batchErrorOutputFailed(reason));
}

}  // namespace

void writeText(std::FILE* stream, std::string_view text) {
  if (text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) failed(stream, errno);
}

void writeLine(std::FILE* stream, std::string_view text) {
  writeText(stream, text);
  writeText(stream, "\n");
}

void closeStandardOutput() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  // Kept aside because the fclose below can overwrite errno. The stream is closed even after a
  // failed flush, and the flush, being the earlier failure, is the one reported.
  const int flushError = errno;
  errno = 0;
  const bool closed = std::fclose(stdout) == 0;
  if (!flushed) failed(stdout, flushError);
  if (!closed) failed(stdout, errno);
}

std::string withVisibleNul(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    if (c == '\0')
      shown += "\xEF\xBF\xBD";
    else
      shown += c;
  }
  return shown;
}

}  // namespace perceptron::batch
