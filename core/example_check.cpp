// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/example_check.h"

#include "core/transfer.h"
#include "core/weighted_sum.h"

namespace perceptron {

// Takes an example through a layer: the inputs, with a 1 added for a bias axon, are squared if the
// rule says so, summed per neuron and put through the transfer, and outputs and sums together
// decide the class. The check of a whole set repeats this path for each example and compares the
// class with the label.
std::vector<double> inputListOf(const LayerWeights& layer, const double* inputs, int inputCount) {
  std::vector<double> list(inputs, inputs + inputCount);
  if (layer.axonCount == inputCount + 1) list.push_back(1.0);
  return list;
}

ExampleAnswer answerOf(const LayerWeights& layer, const NeuronRule& rule, const double* inputs,
                       int inputCount) {
  std::vector<double> terms = inputListOf(layer, inputs, inputCount);
  // The summing reads axonCount terms, so a shorter list is filled with zeros and a longer one
  // loses its surplus inputs.
  terms.resize(static_cast<std::size_t>(layer.axonCount), 0.0);
  if (rule.nonlinearSynapses)
    for (double& x : terms) x = x * x;
  ExampleAnswer answer;
  const std::size_t n = static_cast<std::size_t>(layer.neuronCount);
  answer.outputs.resize(n);
  answer.sums.resize(n);
  for (int i = 0; i < layer.neuronCount; ++i) {
    double sum = 0;
    accumulateWeightedSum(sum, layer.row(i), terms.data(), layer.axonCount);
    answer.sums[static_cast<std::size_t>(i)] = sum;
    answer.outputs[static_cast<std::size_t>(i)] =
        applyTransfer(rule.sFunction, sum, rule.delay, rule.slope);
  }
  // Without neurons the class stays 0.
  if (n > 0)
    answer.answer = predictedClass(answer.outputs.data(), answer.sums.data(), layer.neuronCount, 1);
  return answer;
}

std::vector<std::size_t> misclassifiedExamples(const LayerWeights& layer, const NeuronRule& rule,
                                               const ExampleSet& set) {
  std::vector<std::size_t> wrong;
  // Without labels there is nothing to compare, and labels[k] would read past an empty vector.
  if (!set.hasLabels()) return wrong;
  for (std::size_t k = 0; k < set.size(); ++k)
    if (answerOf(layer, rule, set.input(k), set.inputCount).answer != set.labels[k])
      wrong.push_back(k);
  return wrong;
}

}  // namespace perceptron
