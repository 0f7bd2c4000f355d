// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/perceptron_state.h"

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"

namespace perceptron {

// Builds the caption for a perceptron's dimensions and rejects counts outside the fixed matrix
// limits, with integerText supplying the digits for both.
std::string dimensionCaption(std::int32_t neuronCount, std::int32_t axonCount) {
  return messages::perceptronDimensions(integerText(neuronCount), integerText(axonCount));
}

void checkCounts(std::int32_t neuronCount, std::int32_t axonCount) {
  // Neurons are tested first, so 1001 neurons with -1 axons reports only the neuron count.
  if (neuronCount < 0 || neuronCount > kMaxNeurons)
    throw CountError(messages::neuronCountOutOfRange(integerText(neuronCount)));
  if (axonCount < 0 || axonCount > kMaxAxons)
    throw CountError(messages::axonCountOutOfRange(integerText(axonCount)));
}

}  // namespace perceptron
