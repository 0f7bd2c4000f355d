// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The synapse map: one text line per neuron, each weight as its scientific cell text after four
// blanks (weights of 0 or more) or three blanks (negative weights), so every entry takes 25
// characters and the columns line up.

#include <cstddef>
#include <string>
#include <vector>

#include "core/generated_lines.h"
#include "core/line_buffer.h"
#include "core/parallel.h"
#include "core/perceptron_state.h"

namespace perceptron {

// No lines when NeuronCount <= 0; empty lines when AxonCount is 0. The rows are formatted on
// `threads` threads into one buffer; the text is the same for any number.
LineBuffer synapseMapLines(const PerceptronState& state, int threads = kAllCores);

// The same lines, written one at a time from the weights as they were when the map was made: a
// third of the text's memory. They are read from the state itself until its owner says that
// they are about to change (`keepOwnCopy`); from then on from a copy of the N x M corner. The
// lines keep the decimal separator of that moment.
class SynapseMapText final : public GeneratedLines {
 public:
  explicit SynapseMapText(const PerceptronState& state, int threads = kAllCores);

  // Called before anything changes the state's weights; the lines stay as they are.
  void keepOwnCopy();

  int size() const override { return neuronCount_; }
  void write(int index, std::string& into) const override;
  std::size_t lineBytes(int index) const override {
    return rowBytes_[static_cast<std::size_t>(index)];
  }
  std::size_t characterBytes() const override { return characterBytes_; }
  std::size_t memoryBytes() const override {
    return weights_.capacity() * sizeof(double) + rowBytes_.capacity() * sizeof(std::size_t);
  }

 private:
  const double* row(int index) const;

  int neuronCount_ = 0;
  int axonCount_ = 0;
  const PerceptronState* state_ = nullptr;  // whose weights the lines are, until keepOwnCopy
  std::vector<double> weights_;             // then: the N x M corner, row after row
  std::vector<std::size_t> rowBytes_;
  std::size_t characterBytes_ = 0;
  char separator_ = '.';
};

}  // namespace perceptron
