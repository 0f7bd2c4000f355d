// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How well a layer of neurons answers a set of examples: the mean squared error, and with
// class labels the share of right answers, the confusion matrix and each class's precision
// and recall.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/example_set.h"
#include "core/neuron_rule.h"
#include "core/neuron_workers.h"
#include "core/perceptron_state.h"

namespace perceptron {

// The inputs of every synapse, example after example: the inputs divided by their scales,
// squared when the synapses are nonlinear, and a constant 1 as the last axon with the bias.
// They are stored as doubles, or, for a large set whose inputs are all whole numbers 0 .. 255
// (the pixels of pictures), made when asked from a byte per input: an eighth of the memory,
// and the same values bit for bit, as they are made by the same arithmetic.
struct SynapseTerms {
  int axonCount = 0;
  std::vector<double> values;  // stored terms; empty when they are made from `codes`
  int inputCount = 0;
  bool biasAxon = false;
  bool squared = false;
  std::vector<std::uint8_t> codes;  // the inputs, example after example
  std::vector<double> scales;       // one per input, or empty
  // 1 / scale where a product gives the quotient exactly (a power of two), else 0.
  std::vector<double> reciprocals;
  bool exactReciprocals = false;  // every scale has one
  double largestMade = 0;         // the largest term made from the codes

  bool made() const { return !codes.empty(); }
  // Stored terms only.
  const double* row(std::size_t example) const {
    return values.data() + example * static_cast<std::size_t>(axonCount);
  }
  // The example's terms, stored or made into `room` (axonCount cells).
  const double* row(std::size_t example, double* room) const {
    if (!made()) return row(example);
    makeRow(example, room);
    return room;
  }
  void makeRow(std::size_t example, double* room) const {
    makeFrom(codes.data() + example * static_cast<std::size_t>(inputCount), room);
  }
  // The terms of an example from its codes (inputCount of them), wherever they stand.
  void makeFrom(const std::uint8_t* code, double* room) const;
  // Asks the caches for an example's terms to come, where they are made from bytes: the
  // examples of a shuffled epoch stand anywhere in the set.
  void prefetch(std::size_t example) const {
    if (!made()) return;
    const std::size_t inputs = static_cast<std::size_t>(inputCount);
    const std::uint8_t* code = codes.data() + example * inputs;
    for (std::size_t at = 0; at < inputs; at += 64) __builtin_prefetch(code + at);
  }
  double largestTerm() const;
};
// `scales` is empty (no scaling) or holds one scale per input. Always stored.
SynapseTerms synapseTerms(const ExampleSet& set, bool biasAxon, const std::vector<double>& scales,
                          bool nonlinearSynapses);
// The same terms, made from bytes when the set is large and its inputs allow it.
SynapseTerms compactSynapseTerms(const ExampleSet& set, bool biasAxon,
                                 const std::vector<double>& scales, bool nonlinearSynapses);

struct ConfusionMatrix {
  int classCount = 0;
  std::vector<std::int64_t> counts;  // true class after true class, one count per predicted

  explicit ConfusionMatrix(int classes = 0)
      : classCount(classes), counts(static_cast<std::size_t>(classes) * classes, 0) {}
  std::int64_t& at(int actual, int predicted) {
    return counts[static_cast<std::size_t>(actual) * classCount + predicted];
  }
  std::int64_t at(int actual, int predicted) const {
    return counts[static_cast<std::size_t>(actual) * classCount + predicted];
  }
};

struct SetEvaluation {
  std::size_t exampleCount = 0;
  double meanSquaredError = 0;  // over every example and neuron
  bool hasLabels = false;
  std::size_t correct = 0;
  ConfusionMatrix confusion;
  std::vector<std::string> classNames;  // the set's, class after class; empty: by number

  double accuracy() const {
    return exampleCount == 0 ? 0.0
                             : static_cast<double>(correct) / static_cast<double>(exampleCount);
  }
};

// The class an example is given: the neuron (from 0) with the greatest output; among equal
// outputs the one with the greater weighted sum, then the lower number. Outputs and sums of
// neuron i are at [i * stride].
// Inline: the decision plane asks it for every pixel.
inline int predictedClass(const double* outputs, const double* sums, int neuronCount,
                          std::size_t stride) {
  int best = 0;
  for (int i = 1; i < neuronCount; ++i) {
    const double output = outputs[i * stride];
    const double bestOutput = outputs[best * stride];
    if (output > bestOutput || (output == bestOutput && sums[i * stride] > sums[best * stride]))
      best = i;
  }
  return best;
}

struct ClassFigures {
  std::optional<double> precision;  // none when no example was given the class
  std::optional<double> recall;     // none when the class has no example
};
std::vector<ClassFigures> classFigures(const ConfusionMatrix& confusion);

// N rows of `axonCount` weights, `stride` cells apart: the perceptron's matrix or a layer's own.
struct WeightRows {
  const double* first = nullptr;
  std::size_t stride = 0;
  int neuronCount = 0;
  int axonCount = 0;
  const double* row(int neuron) const { return first + static_cast<std::size_t>(neuron) * stride; }
};

// A trained layer of its own: N rows of `axonCount` weights, one after the other.
struct LayerWeights {
  int neuronCount = 0;
  int axonCount = 0;
  std::vector<double> weights;
  const double* row(int neuron) const {
    return weights.data() + static_cast<std::size_t>(neuron) * axonCount;
  }
  WeightRows rows() const {
    return {weights.data(), static_cast<std::size_t>(axonCount), neuronCount, axonCount};
  }
};

// Evaluates `examples` (numbers into `terms`, `targets` and `set.labels`). `poll` as for
// NeuronWorkers; nullopt when it stopped the evaluation.
std::optional<SetEvaluation> evaluateExamples(const WeightRows& layer, const NeuronRule& rule,
                                              const SynapseTerms& terms,
                                              const ExampleTargets& targets,
                                              const ExampleSet& set,
                                              const std::vector<std::size_t>& examples,
                                              NeuronWorkers& workers,
                                              const std::function<bool()>& poll);

// The perceptron of the window or a file on a whole set. Its axons are the set's inputs, or
// one more for a bias axon; its neurons the set's targets or classes. CountError with the
// message when they do not fit.
SetEvaluation evaluatePerceptron(const PerceptronState& state, const NeuronRule& rule,
                                 const ExampleSet& set, int threads);

// Copyable text, tab-separated: the error, the share of right answers, the confusion matrix and
// the per-class precision and recall.
std::string evaluationText(const SetEvaluation& evaluation);

// A share as a percentage with at most two decimals: "96,3 %".
std::string percentText(double share);

}  // namespace perceptron
