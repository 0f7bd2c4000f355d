#include "core/synapse_map.h"

#include <cstddef>
#include <string>

#include "core/number_text.h"

namespace perceptron {

namespace {
// Four blanks before a weight of 0 or more, three before the minus sign of a negative one.
constexpr std::size_t kCellWidth = 25;
}  // namespace

LineBuffer synapseMapLines(const PerceptronState& state) {
  LineBuffer lines;
  const int neuronCount = state.NeuronCount;
  const int axonCount = state.AxonCount;
  if (neuronCount <= 0) return lines;
  checkCounts(neuronCount, axonCount);

  const std::size_t lineLength = static_cast<std::size_t>(axonCount) * kCellWidth;
  lines.reserve(neuronCount, static_cast<std::size_t>(neuronCount) * lineLength);
  std::string line;
  line.reserve(lineLength + kCellWidth);
  for (int i = 1; i <= neuronCount; ++i) {
    line.clear();
    const double* weights = state.Weights.row(i);
    for (int j = 0; j < axonCount; ++j) {
      // Negative zero is not below zero and takes the four blanks.
      line.append(weights[j] < 0 ? 3 : 4, ' ');
      line += scientificText(weights[j]);
    }
    lines.append(line);
  }
  return lines;
}

}  // namespace perceptron
