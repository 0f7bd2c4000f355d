// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/synapse_map.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/parallel.h"

namespace perceptron {

namespace {
// Four blanks before a weight of 0 or more, three before the minus sign of a negative one.
constexpr std::size_t kCellWidth = 25;
}  // namespace

LineBuffer synapseMapLines(const PerceptronState& state, int threads) {
  LineBuffer lines;
  const int neuronCount = state.NeuronCount;
  const int axonCount = state.AxonCount;
  if (neuronCount <= 0) return lines;
  checkCounts(neuronCount, axonCount);

  // Every finite weight takes exactly one cell width, so each row is written straight into its
  // place; only INF and NAN are shorter, and a row holding one is moved up afterwards.
  const std::size_t rowLength = static_cast<std::size_t>(axonCount) * kCellWidth;
  std::string characters(static_cast<std::size_t>(neuronCount) * rowLength + kScientificTextRoom,
                         ' ');
  std::vector<std::size_t> rowEnds(static_cast<std::size_t>(neuronCount));
  forEachSlice(
      neuronCount, threadCountForCells(threads, neuronCount, axonCount), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
          char* const rowStart = characters.data() + static_cast<std::size_t>(i) * rowLength;
          char* out = rowStart;
          const double* weights = state.Weights.row(i + 1);
          for (int j = 0; j < axonCount; ++j) {
            // Negative zero is not below zero and takes the four blanks.
            std::memset(out, ' ', 4);
            out = writeScientificText(out + (weights[j] < 0 ? 3 : 4), weights[j]);
          }
          rowEnds[static_cast<std::size_t>(i)] = static_cast<std::size_t>(out - rowStart);
        }
      });

  std::size_t length = 0;
  for (int i = 0; i < neuronCount; ++i) {
    const std::size_t rowSize = rowEnds[static_cast<std::size_t>(i)];
    const std::size_t from = static_cast<std::size_t>(i) * rowLength;
    if (from != length) std::memmove(characters.data() + length, characters.data() + from, rowSize);
    length += rowSize;
    rowEnds[static_cast<std::size_t>(i)] = length;
  }
  characters.resize(length);
  lines.assign(std::move(characters), std::move(rowEnds));
  return lines;
}

}  // namespace perceptron
