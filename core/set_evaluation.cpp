// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/set_evaluation.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/float_checks.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/weighted_sum.h"

namespace perceptron {

namespace {

// Outputs and sums are kept for a block of examples at a time, example after example, so that
// an example's class is read from neighbouring cells.
constexpr std::size_t kBlockCells = std::size_t{1} << 20;

}  // namespace

SynapseTerms synapseTerms(const ExampleSet& set, bool biasAxon, const std::vector<double>& scales,
                          bool nonlinearSynapses) {
  SynapseTerms terms;
  const int inputs = set.inputCount;
  terms.axonCount = inputs + (biasAxon ? 1 : 0);
  terms.values.resize(set.size() * static_cast<std::size_t>(terms.axonCount));
  double* out = terms.values.data();
  for (std::size_t example = 0; example < set.size(); ++example) {
    const double* in = set.input(example);
    for (int j = 0; j < inputs; ++j) {
      double x = scales.empty() ? in[j] : in[j] / scales[static_cast<std::size_t>(j)];
      if (nonlinearSynapses) x = x * x;
      *out++ = x;
    }
    if (biasAxon) *out++ = 1.0;
  }
  return terms;
}

std::vector<ClassFigures> classFigures(const ConfusionMatrix& confusion) {
  const int n = confusion.classCount;
  std::vector<ClassFigures> figures(static_cast<std::size_t>(n));
  for (int c = 0; c < n; ++c) {
    std::int64_t predicted = 0;
    std::int64_t actual = 0;
    for (int k = 0; k < n; ++k) {
      predicted += confusion.at(k, c);
      actual += confusion.at(c, k);
    }
    const double hits = static_cast<double>(confusion.at(c, c));
    if (predicted > 0) figures[c].precision = hits / static_cast<double>(predicted);
    if (actual > 0) figures[c].recall = hits / static_cast<double>(actual);
  }
  return figures;
}

std::optional<SetEvaluation> evaluateExamples(const WeightRows& layer, const NeuronRule& rule,
                                              const SynapseTerms& terms,
                                              const ExampleTargets& targets, const ExampleSet& set,
                                              const std::vector<std::size_t>& examples,
                                              NeuronWorkers& workers,
                                              const std::function<bool()>& poll) {
  const int n = layer.neuronCount;
  const int axons = layer.axonCount;
  SetEvaluation evaluation;
  evaluation.exampleCount = examples.size();
  evaluation.hasLabels = set.hasLabels();
  if (evaluation.hasLabels) evaluation.confusion = ConfusionMatrix(n);
  evaluation.classNames = set.classNames;
  if (examples.empty() || n == 0) return evaluation;

  const std::size_t nn = static_cast<std::size_t>(n);
  // At least 64 examples a block, or all of them when there are fewer.
  const std::size_t block = std::min(std::max<std::size_t>(kBlockCells / nn, 64), examples.size());
  std::vector<double> outputs(block * static_cast<std::size_t>(n));
  std::vector<double> sums(outputs.size());
  std::vector<double> squaredErrors(static_cast<std::size_t>(n), 0.0);

  for (std::size_t start = 0; start < examples.size(); start += block) {
    const std::size_t count = std::min(block, examples.size() - start);
    const bool finished = workers.run(
        [&](int first, int last, KeepGoing& keepGoing) {
          const int rows = last - first;
          std::vector<double> rowSums(2 * static_cast<std::size_t>(rows));
          // The range's weights axon after axon, so that its sums run side by side.
          std::vector<double> columns(static_cast<std::size_t>(axons) *
                                      static_cast<std::size_t>(rows));
          for (int r = 0; r < rows; ++r)
            for (int j = 0; j < axons; ++j)
              columns[static_cast<std::size_t>(j) * static_cast<std::size_t>(rows) +
                      static_cast<std::size_t>(r)] = layer.row(first + r)[j];
          // The outputs of example k from its sums in rowSums[half * rows ...].
          auto take = [&](std::size_t k, std::size_t half) {
            const std::size_t example = examples[start + k];
            for (int i = first; i < last; ++i) {
              const std::size_t cell = k * nn + static_cast<std::size_t>(i);
              const double sum = rowSums[half * static_cast<std::size_t>(rows) +
                                         static_cast<std::size_t>(i - first)];
              sums[cell] = sum;
              outputs[cell] = applyTransfer(rule.sFunction, sum, rule.delay, rule.slope);
              const double error = checkedFinite(outputs[cell] - targets.at(example, i));
              squaredErrors[static_cast<std::size_t>(i)] += error * error;
            }
          };
          std::size_t k = 0;
          for (; k + 2 <= count; k += 2) {
            if ((k & 62) == 62 && !keepGoing()) return;
            weightedSumsOfColumns(rowSums.data(), rowSums.data() + rows, columns.data(),
                                  terms.row(examples[start + k]),
                                  terms.row(examples[start + k + 1]), axons, rows);
            take(k, 0);
            take(k + 1, 1);
          }
          if (k < count) {
            weightedSumsOfColumns(rowSums.data(), columns.data(), terms.row(examples[start + k]),
                                  axons, rows);
            take(k, 0);
          }
        },
        poll);
    if (!finished) return std::nullopt;
    if (evaluation.hasLabels) {
      for (std::size_t k = 0; k < count; ++k) {
        const int actual = set.labels[examples[start + k]];
        const int predicted = predictedClass(outputs.data() + k * nn, sums.data() + k * nn, n, 1);
        evaluation.confusion.at(actual, predicted) += 1;
        if (actual == predicted) ++evaluation.correct;
      }
    }
  }
  double total = 0;
  for (const double squared : squaredErrors) total += squared;
  // Errors are finite, their squares need not be: a sum beyond the range is an overflow.
  evaluation.meanSquaredError =
      checkedFinite(total) / (static_cast<double>(examples.size()) * static_cast<double>(n));
  return evaluation;
}

SetEvaluation evaluatePerceptron(const PerceptronState& state, const NeuronRule& rule,
                                 const ExampleSet& set, int threads) {
  const int n = state.NeuronCount;
  const int m = state.AxonCount;
  const bool bias = m == set.inputCount + 1;
  // Labels may leave out the last classes of the layer; target columns must match.
  const bool targetsFit = set.hasLabels() ? set.targetCount <= n : set.targetCount == n;
  if (!targetsFit || !(m == set.inputCount || bias))
    throw CountError(messages::perceptronDoesNotFitSet(
        integerText(n), integerText(m), integerText(set.inputCount), integerText(set.targetCount)));
  const WeightRows layer{state.Weights.row(1), static_cast<std::size_t>(kMaxAxons), n, m};
  const SynapseTerms terms = synapseTerms(set, bias, {}, rule.nonlinearSynapses);
  const ExampleTargets targets(set, targetLevelsFor(rule.sFunction), n);
  std::vector<std::size_t> all(set.size());
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
  NeuronWorkers workers(threads, n, m);
  return *evaluateExamples(layer, rule, terms, targets, set, all, workers, [] { return true; });
}

std::string percentText(double share) {
  return generalText(std::round(share * 10000.0) / 100.0) + " %";
}

std::string evaluationText(const SetEvaluation& evaluation) {
  using namespace messages;
  std::string text;
  auto line = [&text](std::string_view a, std::string_view b) {
    text.append(a).append("\t").append(b).append("\n");
  };
  line(kEvaluationExamples, countText(evaluation.exampleCount));
  line(kEvaluationMeanSquaredError, generalText(evaluation.meanSquaredError));
  if (!evaluation.hasLabels) return text;
  line(kEvaluationAccuracy, percentText(evaluation.accuracy()) + " (" +
                                countText(evaluation.correct) + " / " +
                                countText(evaluation.exampleCount) + ")");

  const ConfusionMatrix& confusion = evaluation.confusion;
  const int n = confusion.classCount;
  text.append("\n").append(kConfusionTitle).append("\n").append(kConfusionCorner);
  const auto name = [&evaluation](int c) { return classNameOf(evaluation.classNames, c); };
  for (int c = 0; c < n; ++c) text.append("\t").append(name(c));
  text.append("\n");
  for (int actual = 0; actual < n; ++actual) {
    text.append(name(actual));
    for (int predicted = 0; predicted < n; ++predicted)
      text.append("\t").append(generalText(static_cast<double>(confusion.at(actual, predicted))));
    text.append("\n");
  }

  text.append("\n").append(kConfusionCorner).append("\t").append(kClassPrecision).append("\t");
  text.append(kClassRecall).append("\n");
  const std::vector<ClassFigures> figures = classFigures(confusion);
  for (int c = 0; c < n; ++c) {
    const ClassFigures& f = figures[static_cast<std::size_t>(c)];
    text.append(name(c)).append("\t");
    text.append(f.precision ? percentText(*f.precision) : std::string(kNoValue)).append("\t");
    text.append(f.recall ? percentText(*f.recall) : std::string(kNoValue)).append("\n");
  }
  return text;
}

}  // namespace perceptron
