// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/vector_buffer.h"

#include "core/errors.h"
#include "core/vector_list.h"
#include "storage/line_file.h"

namespace perceptron {
namespace {

// Stores a list's lines in one file and loads them back, refusing a symbolic link both ways.
// Loading reads within fixed limits, checks the lines against the list's own bounds and only then
// replaces the list's content.
std::string bufferTooLarge(std::string_view path) { return bufferTooLargeMessage(path); }

// The file holds the list's characters and a CR LF after each line.
constexpr LineFileLimits kBufferLimits = {kMostVectorListBytes + 2 * kMostVectorListLines,
                                          kMostVectorListLines, bufferTooLarge, bufferTooLarge};

}  // namespace

void saveVectorBuffer(const TextList& list, const std::string& path) {
  saveLineFile(path, list.lines(), FinalLink::Refuse);
}

void loadVectorBuffer(TextList& list, const std::string& path) {
  LineBuffer lines = loadLineFile(path, FinalLink::Refuse, kBufferLimits);
  // The file limit includes room for line ends, so short line counts could leave space for too
  // many characters.
  if (!fitsVectorList(static_cast<std::size_t>(lines.size()), lines.characterCount()))
    throw SizeError(bufferTooLargeMessage(path));
  list.setLines(std::move(lines));
}

}  // namespace perceptron
