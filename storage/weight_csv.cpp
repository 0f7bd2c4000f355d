// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/weight_csv.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"

namespace perceptron {
namespace {

// A shortest double text is at most 24 characters; the comma follows it.
constexpr std::size_t kLongestCell = 25;

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Lines up to kMaxNeurons + 1, which is enough to refuse the file; `count` goes on counting.
std::vector<Line> splitCsvLines(std::string_view text, std::size_t& count) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  count = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    if (lines.size() <= static_cast<std::size_t>(kMaxNeurons)) lines.push_back({pos, end});
    ++count;
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    pos = end + 1;
  }
  return lines;
}

std::size_t cellCount(std::string_view line) {
  if (line.empty()) return 0;
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

bool looksNotFinite(std::string_view cell) {
  std::string lower;
  for (const char c : cell) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// Reads the cells of line `index` (from 0) into `out`, which has room for them all.
void readLine(std::string_view line, std::size_t index, std::string_view file, double* out) {
  const std::string lineText = std::to_string(index + 1);
  std::size_t column = 0;
  std::size_t pos = 0;
  while (true) {
    const std::size_t comma = std::min(line.find(',', pos), line.size());
    const std::string_view cell = line.substr(pos, comma - pos);
    try {
      out[column] = numberFromText(cell, '.');
    } catch (const ConversionError&) {
      if (looksNotFinite(cell))
        throw ConversionError(
            messages::weightCellNotFinite(file, lineText, std::to_string(column + 1), cell));
      throw ConversionError(
          messages::exampleCellNotNumber(file, lineText, std::to_string(column + 1), cell));
    } catch (const FloatingPointError&) {
      throw ConversionError(
          messages::exampleCellOutOfRange(file, lineText, std::to_string(column + 1), cell));
    }
    ++column;
    if (comma == line.size()) break;
    pos = comma + 1;
  }
}

}  // namespace

std::string weightCsvText(const LayerWeights& weights, int threads) {
  const int rows = weights.neuronCount;
  const int columns = weights.axonCount;
  // Each row is written into a slot that holds its longest text, then moved up behind the rows
  // before it.
  const std::size_t slot = static_cast<std::size_t>(columns) * kLongestCell + kShortestTextRoom;
  std::string text(static_cast<std::size_t>(rows) * slot, '\0');
  std::vector<std::size_t> lengths(static_cast<std::size_t>(rows));
  forEachSlice(rows, threadCountForCells(threads, rows, columns), [&](int begin, int end) {
    for (int row = begin; row < end; ++row) {
      char* const start = text.data() + static_cast<std::size_t>(row) * slot;
      char* out = start;
      const double* cells = weights.row(row);
      for (int column = 0; column < columns; ++column) {
        if (column != 0) *out++ = ',';
        out = writeShortestText(out, cells[column]);
      }
      *out++ = '\n';
      lengths[static_cast<std::size_t>(row)] = static_cast<std::size_t>(out - start);
    }
  });
  std::size_t length = 0;
  for (int row = 0; row < rows; ++row) {
    std::memmove(text.data() + length, text.data() + static_cast<std::size_t>(row) * slot,
                 lengths[static_cast<std::size_t>(row)]);
    length += lengths[static_cast<std::size_t>(row)];
  }
  text.resize(length);
  return text;
}

LayerWeights readWeightCsv(std::string_view text, std::string_view file, int threads) {
  // A byte order mark, as some spreadsheets write, is not part of the first number.
  std::size_t skipped = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") skipped = 3;
  text.remove_prefix(skipped);
  std::size_t lineCount = 0;
  const std::vector<Line> lines = splitCsvLines(text, lineCount);
  if (lineCount == 0) throw ConversionError(messages::weightFileEmpty(file));
  if (lineCount > static_cast<std::size_t>(kMaxNeurons))
    throw CountError(messages::weightFileCounts(
        file, messages::neuronCountOutOfRange(std::to_string(lineCount))));
  const auto lineAt = [&](std::size_t k) {
    return text.substr(lines[k].begin, lines[k].end - lines[k].begin);
  };
  const std::size_t columns = cellCount(lineAt(0));
  if (columns > static_cast<std::size_t>(kMaxAxons))
    throw CountError(
        messages::weightFileCounts(file, messages::axonCountOutOfRange(std::to_string(columns))));

  LayerWeights weights;
  weights.neuronCount = static_cast<int>(lineCount);
  weights.axonCount = static_cast<int>(columns);
  weights.weights.resize(lineCount * columns);
  const int rows = weights.neuronCount;
  // Each slice stops at its first bad line; the lowest slice's failure is the one rethrown, so
  // the message is the one a single reader gives.
  forEachSlice(
      rows, threadCountForCells(threads, rows, weights.axonCount), [&](int begin, int end) {
        for (int row = begin; row < end; ++row) {
          const std::string_view line = lineAt(static_cast<std::size_t>(row));
          const std::size_t found = cellCount(line);
          if (found != columns)
            throw ConversionError(messages::weightRowLength(
                file, std::to_string(row + 1), std::to_string(found), std::to_string(columns)));
          if (columns != 0)
            readLine(line, static_cast<std::size_t>(row), file,
                     weights.weights.data() + static_cast<std::size_t>(row) * columns);
        }
      });
  return weights;
}

}  // namespace perceptron
