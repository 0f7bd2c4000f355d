// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/set_evaluation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/weighted_sum.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

// Each tie-break is reached only when the previous figure is equal. In the first case class 1 wins
// on output 1 although its sum, 1, is the smallest. In the second, classes 0 and 1 tie on output,
// so sum 2 beats 0.5, and the 9 of class 2 doesn't count.
TEST(PredictedClass, GreatestOutputThenGreaterSumThenLowerNumber) {
  struct Case {
    const char* name;
    std::vector<double> outputs;
    std::vector<double> sums;
    int expected;
  } cases[] = {
      {"greatest output", {0, 1, 0}, {5, 1, 9}, 1},
      {"equal outputs: greater sum", {1, 1, 0}, {0.5, 2, 9}, 1},
      {"all equal: lower number", {1, 1, 1}, {2, 2, 2}, 0},
      {"equal outputs and sums after a greater sum", {0, 1, 1}, {0, 3, 3}, 1},
      {"negative outputs", {-3, -1, -2}, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(predictedClass(c.outputs.data(), c.sums.data(), 3, 1), c.expected);
  }
}

// Identity neurons on two inputs: neuron 0 takes x1, neuron 1 x2, neuron 2 -(x1 + x2).
class HandMadeSet : public ::testing::Test {
 protected:
  HandMadeSet() {
    set.exampleCount = 5;
    set.inputCount = 2;
    set.targetCount = 3;
    // Inputs lie example by example, two at a time: (3, 1), (1, 3), (2, 5), (-2, -3), (0, 2).
    set.inputs = {3, 1, 1, 3, 2, 5, -2, -3, 0, 2};
    set.labels = {0, 1, 0, 2, 2};
    layer = {3, 2, {1, 0, 0, 1, -1, -1}};
    rule.sFunction = SFunction::Analytic;
  }
  // Reads `layer` at call time, so a test may replace the weights first. The index list names each
  // of the five examples once, and the callback never asks for a stop.
  SetEvaluation evaluate(int threads) {
    NeuronWorkers workers(threads, 3);
    return *evaluateExamples(layer.rows(), rule, synapseTerms(set, false, {}, false),
                             ExampleTargets(set, targetLevelsFor(SFunction::Analytic)), set,
                             {0, 1, 2, 3, 4}, workers, [] { return true; });
  }
  ExampleSet set;
  LayerWeights layer;
  NeuronRule rule;
};

TEST_F(HandMadeSet, ConfusionMatrixPrecisionAndRecall) {
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    const SetEvaluation evaluation = evaluate(threads);
    EXPECT_EQ(evaluation.correct, 3u);
    // Rows are the true class, columns the predicted one. The third example gives outputs 2, 5,
    // -7, so it is predicted as 1 while its label is 0 and lands in row 0, column 1.
    EXPECT_EQ(evaluation.confusion.counts, (std::vector<std::int64_t>{1, 1, 0, 0, 1, 0, 0, 1, 1}));
    const std::vector<ClassFigures> figures = classFigures(evaluation.confusion);
    EXPECT_EQ(*figures[0].precision, 1.0);
    EXPECT_EQ(*figures[0].recall, 0.5);
    // Precision divides by the column: class 1 is predicted three times and right once. Recall
    // divides by the row, which holds a single example.
    EXPECT_EQ(*figures[1].precision, 1.0 / 3);
    EXPECT_EQ(*figures[1].recall, 1.0);
    EXPECT_EQ(*figures[2].recall, 0.5);
    // Squared errors: (3-1)²+1²+4², 1²+2²+4², 1²+5²+7², 2²+3²+4², 0²+2²+3² over 15 cells.
    EXPECT_EQ(evaluation.meanSquaredError, (21.0 + 21 + 75 + 29 + 13) / 15);
  }
}

TEST_F(HandMadeSet, TextShowsTheMatrixAndAClassNeverPredicted) {
  setDecimalSeparator(',');
  layer.weights = {1, 0, 1, 0, 1, 0};  // equal neurons: the lowest number wins every tie
  const std::string text = evaluationText(evaluate(1));
  setDecimalSeparator('.');
  EXPECT_NE(text.find("Доля верных ответов\t40 % (2 / 5)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Среднеквадратичная ошибка\t3,4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Класс\t0\t1\t2\n0\t2\t0\t0\n1\t1\t0\t0\n2\t2\t0\t0\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("0\t40 %\t100 %\n1\t—\t0 %\n"), std::string::npos) << text;

  // Classes by name: the names head the matrix's rows and columns and the figures' rows.
  set.classNames = {"А", "кошка", "3"};
  const std::string named = evaluationText(evaluate(1));
  EXPECT_NE(named.find("Класс\tА\tкошка\t3\nА\t2\t0\t0\nкошка\t1\t0\t0\n3\t2\t0\t0\n"),
            std::string::npos)
      << named;
  EXPECT_NE(named.find("А\t40 %\t100 %\nкошка\t—\t0 %\n"), std::string::npos) << named;
}

// Each error is within the double range, the sum of their squares is not: an overflow, never
// "INF" as the mean.
// Whatever the number of neurons, and on any number of threads, the evaluation's sums are each
// neuron's own chain of additions in axon order, and its errors are added up example after
// example: the figures are those of a plain loop to the last bit. A sum beyond the range is an
// overflow all the same.
TEST(SetEvaluation, SumsOfEveryLayerWidthAreThePlainLoopsBitForBit) {
  constexpr int kAxons = 37;
  constexpr std::size_t kExamples = 2001;  // odd: the last example is summed alone
  std::uint64_t noise = 99;
  auto next = [&noise] {
    noise = noise * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(static_cast<std::int64_t>(noise >> 11) % 2000001 - 1000000) / 3e5;
  };
  for (const int neurons : {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 17}) {
    SCOPED_TRACE(neurons);
    ExampleSet set;
    set.exampleCount = kExamples;
    set.inputCount = kAxons;
    set.targetCount = neurons;
    for (std::size_t k = 0; k < kExamples * kAxons; ++k) set.inputs.push_back(next());
    for (std::size_t k = 0; k < kExamples * static_cast<std::size_t>(neurons); ++k)
      set.targets.push_back(next());
    LayerWeights layer{neurons, kAxons, {}};
    for (int k = 0; k < neurons * kAxons; ++k) layer.weights.push_back(next());
    NeuronRule identity;
    identity.sFunction = SFunction::None;
    const SynapseTerms terms = synapseTerms(set, false, {}, false);
    const ExampleTargets targets(set, {});
    std::vector<std::size_t> all(kExamples);
    for (std::size_t k = 0; k < kExamples; ++k) all[k] = k;

    std::vector<double> squares(static_cast<std::size_t>(neurons), 0.0);
    for (std::size_t k = 0; k < kExamples; ++k)
      for (int i = 0; i < neurons; ++i) {
        double sum = 0;
        accumulateWeightedSum(sum, layer.row(i), terms.row(k), kAxons);
        const double error = sum - targets.at(k, i);
        squares[static_cast<std::size_t>(i)] += error * error;
      }
    double total = 0;
    for (const double square : squares) total += square;
    const double expected = total / (static_cast<double>(kExamples) * neurons);
    for (const int threads : {1, 3, 0}) {
      NeuronWorkers workers(threads, neurons, kAxons);
      const SetEvaluation evaluation = *evaluateExamples(layer.rows(), identity, terms, targets,
                                                         set, all, workers, [] { return true; });
      EXPECT_EQ(evaluation.meanSquaredError, expected) << threads;
    }
    layer.weights[static_cast<std::size_t>(neurons - 1) * kAxons + 5] = 1e308;
    set.inputs[(kExamples - 2) * kAxons + 5] = 1e10;
    const SynapseTerms wide = synapseTerms(set, false, {}, false);
    NeuronWorkers workers(0, neurons, kAxons);
    EXPECT_TRUE(testing::failsWith(
        [&] {
          evaluateExamples(layer.rows(), identity, wide, targets, set, all, workers,
                           [] { return true; });
        },
        messages::kFloatingPointOverflow));
  }
}

// Each error is within the double range, the sum of their squares is not: an overflow, never
// "INF" as the mean.
TEST(SetEvaluation, SquaredErrorsBeyondTheRangeAreAnOverflow) {
  ExampleSet set;
  set.exampleCount = 2;
  set.inputCount = 1;
  set.targetCount = 1;
  set.inputs = {0, 1};
  set.targets = {1e300, -1e300};
  auto state = std::make_unique<PerceptronState>();
  state->NeuronCount = 1;
  state->AxonCount = 1;
  // A zero weight makes both outputs 0, so the errors are 1e300 in size and a square would need
  // 1e600, while a double ends near 1.8e308.
  state->Weights(1, 1) = 0;
  NeuronRule identity;
  identity.sFunction = SFunction::None;
  EXPECT_TRUE(testing::failsWith([&] { evaluatePerceptron(*state, identity, set, 1); },
                                 messages::kFloatingPointOverflow));
}

}  // namespace
}  // namespace perceptron
