// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/synapse_map.h"

#include <algorithm>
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

// Writes one row's line at `out`, which has room for `axonCount` cells and the writer's room
// after them; returns its end.
char* writeRow(char* out, const double* weights, int axonCount) {
  for (int j = 0; j < axonCount; ++j) {
    // Negative zero is not below zero and takes the four blanks.
    std::memset(out, ' ', 4);
    out = writeScientificText(out + (weights[j] < 0 ? 3 : 4), weights[j]);
  }
  return out;
}

std::size_t rowRoom(int axonCount) {
  return static_cast<std::size_t>(axonCount) * kCellWidth + kScientificTextRoom;
}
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
          const char* const out = writeRow(rowStart, state.Weights.row(i + 1), axonCount);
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

SynapseMapText::SynapseMapText(const PerceptronState& state, int threads) {
  if (state.NeuronCount <= 0) return;
  checkCounts(state.NeuronCount, state.AxonCount);
  separator_ = decimalSeparator();
  neuronCount_ = state.NeuronCount;
  axonCount_ = state.AxonCount;
  state_ = &state;
  const auto axons = static_cast<std::size_t>(axonCount_);
  rowBytes_.resize(static_cast<std::size_t>(neuronCount_));
  // A row's length is known only once written: only INF and NAN are shorter than a cell, so a
  // row of finite weights is not written at all.
  forEachSlice(neuronCount_, threadCountForCells(threads, neuronCount_, axonCount_),
               [&](int begin, int end) {
                 std::string scratch;
                 for (int i = begin; i < end; ++i) {
                   const double* cells = state.Weights.row(i + 1);
                   bool finite = true;
                   for (std::size_t j = 0; j < axons; ++j)
                     finite = finite && cells[j] - cells[j] == 0;
                   if (finite) {
                     rowBytes_[static_cast<std::size_t>(i)] = axons * kCellWidth;
                     continue;
                   }
                   scratch.resize(rowRoom(axonCount_));
                   rowBytes_[static_cast<std::size_t>(i)] = static_cast<std::size_t>(
                       writeRow(scratch.data(), cells, axonCount_) - scratch.data());
                 }
               });
  for (const std::size_t bytes : rowBytes_) characterBytes_ += bytes;
}

void SynapseMapText::keepOwnCopy() {
  if (state_ == nullptr) return;
  const auto axons = static_cast<std::size_t>(axonCount_);
  weights_.resize(static_cast<std::size_t>(neuronCount_) * axons);
  for (int i = 0; i < neuronCount_; ++i) {
    const double* cells = state_->Weights.row(i + 1);
    std::copy(cells, cells + axons, weights_.data() + static_cast<std::size_t>(i) * axons);
  }
  state_ = nullptr;
}

const double* SynapseMapText::row(int index) const {
  if (state_ != nullptr) return state_->Weights.row(index + 1);
  return weights_.data() + static_cast<std::size_t>(index) * axonCount_;
}

void SynapseMapText::write(int index, std::string& into) const {
  into.resize(rowRoom(axonCount_));
  into.resize(
      static_cast<std::size_t>(writeRow(into.data(), row(index), axonCount_) - into.data()));
  // A cell's only full stop or comma is its decimal separator.
  const char now = decimalSeparator();
  if (now != separator_) std::replace(into.begin(), into.end(), now, separator_);
}

}  // namespace perceptron
