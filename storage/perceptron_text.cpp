// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/perceptron_text.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/parallel.h"
#include "core/ports.h"
#include "storage/text_encoding.h"

namespace perceptron {
namespace {

constexpr int kHeaderLines = 7;
// How many weight lines a reader takes before it looks whether an earlier line was bad.
constexpr int kCellsBetweenLooks = 4096;

// A line end inside the name would shift every following line and leave a file that no
// longer opens, so it is written as a blank.
std::string nameLine(std::string name) {
  for (char& c : name)
    if (c == '\r' || c == '\n') c = ' ';
  return name;
}

// A value line is read as its list line shows it: at most a list line's characters, so that the
// message about a line of a megabyte stays a readable one.
std::string_view asListLine(std::string_view line) {
  if (line.size() <= static_cast<std::size_t>(TextList::kMaxLineLength)) return line;
  int characters = 0;
  std::size_t end = 0;
  for (; end < line.size(); ++end) {
    if ((static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) continue;
    if (characters == TextList::kMaxLineLength) break;
    ++characters;
  }
  return line.substr(0, end);
}

// The message quotes a NUL byte as the replacement character, as the list shows it. No number
// holds one, so a line is looked at for it only once it has failed to read.
template <class Reader>
auto readValueLine(std::string_view line, Reader read) {
  line = asListLine(line);
  try {
    return read(line);
  } catch (const ConversionError&) {
    if (line.find('\0') == std::string_view::npos) throw;
  }
  std::string shown;
  for (const char c : line) {
    if (c == '\0')
      shown += "\xEF\xBF\xBD";
    else
      shown += c;
  }
  return read(shown);
}

// A file may come from a system with the other separator; either reads.
double numberLine(std::string_view line) {
  return readValueLine(line, [](std::string_view text) { return numberFromFileText(text); });
}

std::int32_t integerLine(std::string_view line) {
  return readValueLine(line, [](std::string_view text) { return integerFromText(text); });
}

}  // namespace

ParsedPerceptron parsePerceptronLines(const LineBuffer& lines, int threads) {
  int ignored = 0;
  return parsePerceptronLines(lines, threads, ignored);
}

namespace {

// Reads the header lines into `parsed` and the N x M weight lines, in cell order, to where
// `cellAt(cell, room)` points: `room` cells from there on lie side by side.
template <class CellAt>
void parseLines(const LineBuffer& lines, int threads, int& failedLine, ParsedPerceptron& parsed,
                CellAt cellAt, bool allocate) {
  const auto lineAt = [&lines](int index) {
    return index < lines.size() ? lines[index] : std::string_view();
  };
  // The lines read on this thread note their place; the weight readers beside it do not.
  const auto line = [&lineAt, &failedLine](int index) {
    failedLine = index + 1;
    return lineAt(index);
  };
  parsed.name = utf8FromFileText(line(0));
  parsed.delay = numberLine(line(1));
  parsed.slope = numberLine(line(2));
  parsed.learningRate = numberLine(line(3));
  parsed.accuracy = numberLine(line(4));
  parsed.neuronCount = integerLine(line(5));
  // A bad N is reported before M is read, so the message names the first bad line.
  checkCounts(parsed.neuronCount, 0);
  parsed.axonCount = integerLine(line(6));
  checkCounts(parsed.neuronCount, parsed.axonCount);
  failedLine = 0;

  const int cells = parsed.neuronCount * parsed.axonCount;
  if (allocate)
    parsed.weights = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(cells));
  // The weight lines are read side by side, each slice up to its first bad line. The slices
  // lie in line order, so the lowest bad line of all is the first one of the first slice that
  // has one; that line is read again here, so the message is the one a single reader gives.
  // Runs of common number lines go through the fast reading; a line it leaves, and a line
  // missing from the file, is read on its own.
  std::atomic<int> firstBad{cells};
  const int cellsInFile = std::max(lines.size() - kHeaderLines, 0);
  forEachSlice(cells, threadCountForCells(threads, cells, 1), [&](int begin, int end) {
    for (int cell = begin; cell < end;) {
      if (cell > firstBad.load(std::memory_order_relaxed)) return;
      int room = 0;
      double* to = cellAt(cell, room);
      const int runEnd = std::min({end, cell + kCellsBetweenLooks, cell + room});
      const int quickEnd = std::clamp(cellsInFile, cell, runEnd);
      cell = readFileNumberLines(lines, kHeaderLines + cell, kHeaderLines + quickEnd, to) -
             kHeaderLines;
      if (cell == runEnd) continue;
      try {
        *cellAt(cell, room) = numberLine(lineAt(kHeaderLines + cell));
      } catch (const PerceptronError&) {
        int lowest = firstBad.load();
        while (cell < lowest && !firstBad.compare_exchange_weak(lowest, cell)) {
        }
        return;
      }
      ++cell;
    }
  });
  if (firstBad.load() < cells) numberLine(line(kHeaderLines + firstBad.load()));
  failedLine = 0;
}

}  // namespace

ParsedPerceptron parsePerceptronLines(const LineBuffer& lines, int threads, int& failedLine) {
  ParsedPerceptron parsed;
  parseLines(
      lines, threads, failedLine, parsed,
      [&parsed](int cell, int& room) {
        room = parsed.neuronCount * parsed.axonCount - cell;
        return &parsed.weights[cell];
      },
      true);
  return parsed;
}

void parsePerceptronLinesInto(const LineBuffer& lines, PerceptronState& state, int threads) {
  ParsedPerceptron parsed;
  int failedLine = 0;
  parseLines(
      lines, threads, failedLine, parsed,
      [&parsed, &state](int cell, int& room) {
        const int axons = parsed.axonCount;
        const int column = cell % axons;
        room = axons - column;
        return state.Weights.row(cell / axons + 1) + column;
      },
      false);
  storePerceptron(std::move(parsed), state);  // no weights of its own: only the header
}

void storePerceptron(ParsedPerceptron&& parsed, PerceptronState& state) {
  state.PerceptronName = std::move(parsed.name);
  state.Delay = parsed.delay;
  state.Slope = parsed.slope;
  state.LearningRate = parsed.learningRate;
  state.Accuracy = parsed.accuracy;
  state.NeuronCount = parsed.neuronCount;
  state.AxonCount = parsed.axonCount;
  if (!parsed.weights) return;  // read straight into the state already
  const double* source = parsed.weights.get();
  for (int row = 1; row <= parsed.neuronCount; ++row) {
    double* cells = state.Weights.row(row);
    for (int column = 0; column < parsed.axonCount; ++column) cells[column] = *source++;
  }
}

namespace {
// A General number text has at most 22 characters: a minus sign, 15 digits, the separator and
// an exponent of "E-" and three digits.
constexpr std::size_t kLongestGeneralText = 22;
}  // namespace

LineBuffer composePerceptronLines(const PerceptronState& state, int threads) {
  const int neurons = state.NeuronCount;
  const int axons = state.AxonCount;
  checkCounts(neurons, axons);
  const auto cells = static_cast<std::size_t>(neurons) * static_cast<std::size_t>(axons);

  std::string characters;
  std::vector<std::size_t> ends(kHeaderLines + cells);
  const std::string headerLines[kHeaderLines] = {nameLine(state.PerceptronName),
                                                 generalText(state.Delay),
                                                 generalText(state.Slope),
                                                 generalText(state.LearningRate),
                                                 generalText(state.Accuracy),
                                                 integerText(neurons),
                                                 integerText(axons)};
  for (int k = 0; k < kHeaderLines; ++k) {
    characters += headerLines[k];
    ends[static_cast<std::size_t>(k)] = characters.size();
  }

  // The rows are written side by side, each into a slot that holds its longest possible text
  // and the writer's room after it, then moved up behind each other in row order.
  const std::size_t header = characters.size();
  const std::size_t slot = static_cast<std::size_t>(axons) * kLongestGeneralText + kGeneralTextRoom;
  characters.resize(header + static_cast<std::size_t>(neurons) * slot);
  std::vector<std::size_t> rowLengths(static_cast<std::size_t>(neurons));
  forEachSlice(neurons, threadCountForCells(threads, neurons, axons), [&](int begin, int end) {
    for (int row = begin; row < end; ++row) {
      char* const start = characters.data() + header + static_cast<std::size_t>(row) * slot;
      char* out = start;
      std::size_t* cellEnds = ends.data() + kHeaderLines + static_cast<std::size_t>(row) * axons;
      const double* weights = state.Weights.row(row + 1);
      for (int column = 0; column < axons; ++column) {
        out = writeGeneralText(out, weights[column]);
        cellEnds[column] = static_cast<std::size_t>(out - start);
      }
      rowLengths[static_cast<std::size_t>(row)] = static_cast<std::size_t>(out - start);
    }
  });
  std::size_t length = header;
  for (int row = 0; row < neurons; ++row) {
    const std::size_t rowLength = rowLengths[static_cast<std::size_t>(row)];
    std::memmove(characters.data() + length,
                 characters.data() + header + static_cast<std::size_t>(row) * slot, rowLength);
    std::size_t* cellEnds = ends.data() + kHeaderLines + static_cast<std::size_t>(row) * axons;
    for (int column = 0; column < axons; ++column) cellEnds[column] += length;
    length += rowLength;
  }
  characters.resize(length);
  LineBuffer lines;
  lines.assign(std::move(characters), ends);
  return lines;
}

void writePerceptronText(const PerceptronState& state, TextList& map) {
  map.setLines(composePerceptronLines(state));
}

void readPerceptronText(PerceptronState& state, const TextList& map) {
  storePerceptron(parsePerceptronLines(map.lines()), state);
}

}  // namespace perceptron
