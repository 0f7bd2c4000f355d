// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/epoch_training.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/example_split.h"
#include "core/forward_pass.h"
#include "core/iterative_training.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/set_evaluation.h"
#include "core/shuffle_generator.h"
#include "core/training_pass.h"
#include "core/weighted_sum.h"
#include "tests/support/failure.h"
#include "tests/support/port_fakes.h"
#include "tests/support/set_training.h"

namespace perceptron {
namespace {

using testing::FixedSelections;
using testing::MemoryTextList;
using testing::RecordingProgress;

using testing::failsWith;
using testing::heavisideRule;

constexpr SFunction kIdentity = SFunction::Analytic;
constexpr SFunction kHeaviside = SFunction::Heaviside;
constexpr SFunction kSigmoid = SFunction::Sigmoid;

// Records the calls a training makes and can end it by answering false. Zero in a stop field turns
// that stop off. The counters are not reset between runs, so a monitor passed to several trainings
// keeps adding up.
class QuietMonitor : public EpochMonitor {
 public:
  // The count goes up before the test, so a stop at call 1 refuses the very first call, and a stop
  // at call 5 lets four calls through and refuses the fifth and those after it.
  bool working(std::int64_t, std::int64_t) override {
    ++workingCalls;
    return stopAtWorkingCall == 0 || workingCalls < stopAtWorkingCall;
  }
  // The epoch is recorded even when the answer is false. With stopAfterEpoch at 2, epoch 1 returns
  // true and epoch 2 returns false.
  bool epochDone(const EpochFigures& figures) override {
    epochs.push_back(figures.epoch);
    return stopAfterEpoch == 0 || figures.epoch < stopAfterEpoch;
  }
  std::int64_t workingCalls = 0;
  std::int64_t stopAtWorkingCall = 0;
  int stopAfterEpoch = 0;
  std::vector<int> epochs;
};

// Labelled examples drawn from a seed: class c has its inputs near c on a few axes, so that
// the classes overlap a little and the training keeps changing the weights.
ExampleSet labelledSet(std::size_t count, int inputs, int classes, std::uint64_t seed) {
  // The generator is local and each example draws its label first and its noise after it, so equal
  // arguments give equal sets. Changing the order of the draws would change the data of the tests
  // built on it.
  ShuffleGenerator random(seed);
  ExampleSet set;
  set.exampleCount = count;
  set.inputCount = inputs;
  set.targetCount = classes;
  for (std::size_t k = 0; k < count; ++k) {
    const int label = static_cast<int>(random.below(static_cast<std::uint64_t>(classes)));
    set.labels.push_back(label);
    for (int j = 0; j < inputs; ++j) {
      // Noise runs from 0 to 15.75 in quarter steps, which a double holds exactly. An axis that
      // matches the label thus lies between 40 and 55.75: with 12 inputs and 7 classes, label 2
      // lifts axes 2 and 9.
      const double noise = static_cast<double>(random.below(64)) / 4.0;
      set.inputs.push_back((j % classes == label ? 40.0 : 0.0) + noise);
    }
  }
  return set;
}

// Stricter than comparing with ==: 0.0 and -0.0 differ here, while two NaNs with the same bits
// agree. The sizes are compared first, so memcmp cannot read past the shorter vector.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(TargetLevels, FollowTheTransferFunction) {
  struct Case {
    const char* name;
    SFunction sFunction;
    double high;
    double low;
  } cases[] = {{"none", SFunction::None, 1, 0},
               {"analytic", SFunction::Analytic, 1, 0},
               {"heaviside", SFunction::Heaviside, 1, 0},
               {"hysteresis", SFunction::Hysteresis, 1, 0},
               {"tanh", SFunction::HyperbolicTangent, 1, -1},
               {"sigmoid", SFunction::Sigmoid, 1, 0}};
  ExampleSet set;
  set.exampleCount = 2;
  set.inputCount = 1;
  set.targetCount = 3;
  set.inputs = {0, 0};
  set.labels = {2, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TargetLevels levels = targetLevelsFor(c.sFunction);
    EXPECT_EQ(levels.high, c.high);
    EXPECT_EQ(levels.low, c.low);
    // Label 2 puts the high level in the third column of the first row, label 0 in the first
    // column of the second. For tanh that reads -1, -1, 1, then 1, -1, -1.
    EXPECT_EQ(targetMatrix(set, levels),
              (std::vector<double>{c.low, c.low, c.high, c.high, c.low, c.low}));
    // What the training reads, one value at a time, is that table, also for a layer with a
    // class more than the set has.
    for (const int classes : {0, 4}) {
      const ExampleTargets targets(set, levels, classes);
      const std::vector<double> table = targetMatrix(set, levels, classes);
      // The table is laid out example by example, so target t of example e sits at e * count + t.
      // A wrong size ends the test here, before the loops could index past the end.
      ASSERT_EQ(static_cast<std::size_t>(targets.count()) * set.labels.size(), table.size());
      for (std::size_t example = 0; example < set.labels.size(); ++example)
        for (int target = 0; target < targets.count(); ++target)
          EXPECT_EQ(targets.at(example, target),
                    table[example * static_cast<std::size_t>(targets.count()) +
                          static_cast<std::size_t>(target)]);
    }
  }
}

// Target columns are read as they stand.
TEST(ExampleTargets, ReadTargetColumnsAsTheyStand) {
  ExampleSet set;
  set.exampleCount = 2;
  set.inputCount = 1;
  set.targetCount = 2;
  set.inputs = {0, 0};
  // Two rows of two columns: 0.25 and -3 for example 0, 7 and 0.5 for example 1. The levels passed
  // below are 1 and 0, so -3 and 7 show that target columns are neither clamped nor replaced by
  // levels.
  set.targets = {0.25, -3, 7, 0.5};
  const ExampleTargets targets(set, targetLevelsFor(SFunction::Analytic));
  EXPECT_EQ(targets.at(0, 1), -3);
  EXPECT_EQ(targets.at(1, 0), 7);
  EXPECT_EQ(targets.at(1, 1), 0.5);
}

TEST(ExampleSplit, TakesTheShareOfEveryClassAndNothingTwice) {
  ExampleSet set;
  set.inputCount = 1;
  set.targetCount = 3;
  // Classes 0, 1 and 2 get 10, 20 and 30 examples, 60 in all. The uneven sizes tell a share taken
  // per class from one taken over the whole set.
  for (int label : {0, 1, 2})
    for (int k = 0; k < 10 * (label + 1); ++k) set.labels.push_back(label);
  set.exampleCount = set.labels.size();
  set.inputs.assign(set.exampleCount, 0);

  ShuffleGenerator random(5);
  // A share of 0.3 must take 3, 6 and 9 examples of the three classes, leaving 42 of the 60 for
  // training.
  const ExampleSplit split = splitExamples(set, 0.3, random);

  int perClass[3] = {0, 0, 0};
  for (const std::size_t example : split.test) ++perClass[set.labels[example]];
  EXPECT_EQ(perClass[0], 3);
  EXPECT_EQ(perClass[1], 6);
  EXPECT_EQ(perClass[2], 9);
  // Joined and sorted, the two parts must read 0, 1, 2 and so on up to 59. A lost example or one
  // placed in both parts would break that run.
  std::vector<std::size_t> all = split.training;
  all.insert(all.end(), split.test.begin(), split.test.end());
  std::sort(all.begin(), all.end());
  ASSERT_EQ(all.size(), set.exampleCount);
  for (std::size_t k = 0; k < all.size(); ++k) EXPECT_EQ(all[k], k);

  // The first generator has already moved on, so repeating the split needs a new one with the same
  // seed. Seed 6 then shows that the choice depends on the seed at all.
  ShuffleGenerator same(5);
  EXPECT_EQ(splitExamples(set, 0.3, same).test, split.test);
  ShuffleGenerator other(6);
  EXPECT_NE(splitExamples(set, 0.3, other).test, split.test);
}

// One example, target columns, no bias and no scaling: every epoch is one pass of the
// iterative training over each neuron, so both must leave the same weights, bit for bit.
TEST(EpochTraining, TakesTheStepsOfTheIterativeTraining) {
  struct Case {
    const char* name;
    SFunction sFunction;
    double slope;
    bool nonlinear;
  } cases[] = {{"analytic", kIdentity, 0, false},
               {"sigmoid falling, squared synapses", kSigmoid, 0.7, true},
               {"sigmoid rising", kSigmoid, -0.7, false},
               {"tanh", SFunction::HyperbolicTangent, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExampleSet set;
    set.exampleCount = 1;
    set.inputCount = 3;
    set.targetCount = 2;
    set.inputs = {0.5, -1.25, 2};
    set.targets = {0.75, 0.1};
    NeuronRule rule;
    rule.sFunction = c.sFunction;
    rule.slope = c.slope;
    rule.delay = 0.125;
    rule.learningRate = 0.3;
    rule.accuracy = -1;  // never reached: every pass updates
    rule.nonlinearSynapses = c.nonlinear;
    // Weights are given neuron by neuron: the first three belong to neuron 0, the last three to
    // neuron 1. Both trainings must begin from these same six values.
    const std::vector<double> start = {0.1, 0.2, -0.3, 0.05, -0.4, 0.6};

    EpochOptions options;
    // Must equal the pass count handed to iterativeTraining below, as one epoch over a single
    // example is one pass for each neuron.
    options.epochs = 7;
    // A bias axon would make the layer four axons wide, and the six start weights would no longer
    // fill it. Scaling would alter the inputs, and a test share could claim the only example.
    options.biasAxon = false;
    options.normaliseInputs = false;
    options.testShare = 0;
    options.threads = 1;
    QuietMonitor monitor;
    const SetTrainingResult trained = trainOnSet(set, nullptr, rule, options, start, monitor);

    PerceptronState state;
    state.NeuronCount = 2;
    state.AxonCount = 3;
    state.Delay = rule.delay;
    state.Slope = rule.slope;
    state.LearningRate = rule.learningRate;
    state.Accuracy = rule.accuracy;
    // The state's vectors and weight matrix count from 1, the set and the start weights from 0, so
    // every index shifts by one on the way in and again in the comparison below.
    for (int j = 0; j < 3; ++j) state.InputVector[j + 1] = set.inputs[j];
    state.ResultVector[1] = 0.75;
    state.ResultVector[2] = 0.1;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) state.Weights(i + 1, j + 1) = start[i * 3 + j];
    FixedSelections selections;
    selections.transferFunction = c.sFunction;
    selections.nonlinear = c.nonlinear;
    testing::CancellingMonitor never;
    iterativeTraining(state, selections, never, 7);

    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(trained.layer.row(i)[j], state.Weights(i + 1, j + 1)) << i << "," << j;
  }
}

TEST(EpochTraining, SameSeedSameWeightsWithAnyNumberOfThreads) {
  const ExampleSet set = labelledSet(400, 12, 7, 3);
  EpochOptions options;
  options.epochs = 6;
  // Stopping early is off so that every run has the same six epochs to compare.
  options.stopEarly = false;
  options.seed = 11;
  options.threads = 1;
  QuietMonitor monitor;
  const SetTrainingResult one = trainOnSet(set, nullptr, heavisideRule(), options, {}, monitor);
  // The layer has seven neurons, which two or three threads cannot share out evenly. The
  // one-thread run above is the reference for weights, epoch figures and confusion counts alike.
  for (int threads : {2, 3, 7, 0}) {
    SCOPED_TRACE(threads);
    options.threads = threads;
    const SetTrainingResult many = trainOnSet(set, nullptr, heavisideRule(), options, {}, monitor);
    EXPECT_TRUE(sameBits(one.layer.weights, many.layer.weights));
    ASSERT_EQ(many.epochs.size(), one.epochs.size());
    for (std::size_t e = 0; e < one.epochs.size(); ++e) {
      EXPECT_EQ(many.epochs[e].trainingError, one.epochs[e].trainingError);
      EXPECT_EQ(many.epochs[e].testAccuracy, one.epochs[e].testAccuracy);
    }
    EXPECT_EQ(many.test.confusion.counts, one.test.confusion.counts);
  }
  // A different seed must give different weights. Without this check the comparisons above would
  // also pass if the seed had no effect.
  options.seed = 12;
  options.threads = 1;
  const SetTrainingResult other = trainOnSet(set, nullptr, heavisideRule(), options, {}, monitor);
  EXPECT_FALSE(sameBits(one.layer.weights, other.layer.weights));
}

// A set large enough that its terms are made from a byte per input when asked: its training,
// on one thread or on all, takes the very steps the terms stored as rows give, and so do its
// figures.
TEST(EpochTraining, ALargeSetOfByteInputsTrainsAsItsStoredTerms) {
  // With the bias term a row holds 101 doubles, so the rows take 84,000 * 101 * 8 = 67,872,000
  // bytes, just over the 67,108,864 of 64 MB. A noticeably smaller count would fall below that
  // size.
  constexpr std::size_t kExamples = 84'000;  // terms of more than 64 MB as doubles
  constexpr int kInputs = 100;
  ExampleSet set;
  set.exampleCount = kExamples;
  set.inputCount = kInputs;
  set.targetCount = 3;
  // A small generator in unsigned 32-bit arithmetic, where overflow wraps by definition, so the
  // set is the same on every platform.
  std::uint32_t noise = 12345;
  for (std::size_t k = 0; k < kExamples; ++k) {
    const int label = static_cast<int>(k % 3);
    set.labels.push_back(label);
    for (int j = 0; j < kInputs; ++j) {
      noise = noise * 1664525u + 1013904223u;
      // Each class has its own pattern of bright and dark inputs. At j = 1 the remainders for
      // labels 0, 1 and 2 are 2, 3 and 4, so only label 0 gets 200 there.
      const int prototype = (j * (label + 2)) % 7 < 3 ? 200 : 20;
      // The top seven bits give 0 to 127, hence an offset of -64 to 63. Sums such as 20 - 64 or
      // 200 + 63 leave the byte range and are clamped, so every input is a whole number from 0 to
      // 255.
      set.inputs.push_back(std::clamp(prototype + static_cast<int>(noise >> 25) - 64, 0, 255));
    }
  }
  for (const bool nonlinear : {false, true}) {
    SCOPED_TRACE(nonlinear ? "squared synapses" : "linear synapses");
    NeuronRule rule = heavisideRule();
    rule.nonlinearSynapses = nonlinear;
    EpochOptions options;
    options.epochs = 2;
    options.stopEarly = false;

    // The steps of the training, spelled out over the stored terms.
    ShuffleGenerator random(options.seed);
    // The split must draw from the generator before the shuffles below do. Both use one stream,
    // and another order of draws would give another order of examples than trainOnSet has.
    const ExampleSplit split = splitExamples(set, options.testShare, random);
    // The scales come from the training part alone, although the terms built from them cover the
    // whole set, test examples included.
    const std::vector<double> scales = inputScales(set, split.training);
    const SynapseTerms stored = synapseTerms(set, true, scales, nonlinear);
    const SynapseTerms made = compactSynapseTerms(set, true, scales, nonlinear);
    ASSERT_TRUE(made.made());
    std::vector<double> room(kInputs + 1);
    // A step of 97 samples 866 rows. It is not a multiple of 3, so the sampled rows go through all
    // three labels.
    for (std::size_t k = 0; k < kExamples; k += 97) {
      made.makeRow(k, room.data());
      ASSERT_EQ(std::memcmp(room.data(), stored.row(k), room.size() * sizeof(double)), 0) << k;
    }
    EXPECT_EQ(made.largestTerm(), stored.largestTerm());
    // No start weights are set, to match the empty start list given to trainOnSet further down.
    auto state = std::make_unique<PerceptronState>();
    state->NeuronCount = 3;
    state->AxonCount = kInputs + 1;
    state->LearningRate = rule.learningRate;
    state->Accuracy = rule.accuracy;
    TrainingRule pass = trainingRule(rule.sFunction, rule.slope, nullptr, 0);
    pass.largestTerm = stored.largestTerm();
    // One bound per neuron, created before the first epoch and handed to every pass of that
    // neuron, so what a pass leaves in it carries over to the next example and epoch.
    std::vector<WeightBound> bounds(3);
    std::vector<std::size_t> order = split.training;
    for (int epoch = 0; epoch < options.epochs; ++epoch) {
      // The order is shuffled in place and not reset, so the second epoch permutes the order the
      // first one used.
      random.shuffle(order);
      for (const std::size_t example : order) {
        pass.terms = stored.row(example);
        for (int i = 0; i < 3; ++i) {
          // Class labels become targets of 1 for the neuron of that class and 0 for the others,
          // the levels of the Heaviside function. The value has to be in place before the pass for
          // that neuron runs.
          state->ResultVector[i + 1] = set.labels[example] == i ? 1 : 0;
          trainingPass(*state, i + 1, pass, bounds[static_cast<std::size_t>(i)]);
        }
      }
    }
    NeuronWorkers workers(1, 3, kInputs + 1);
    // These weights still belong to scaled inputs, so they are evaluated on the stored, scaled
    // terms. Row 1 is the first neuron, and rows lie kMaxAxons apart although only 101 weights of
    // each are used.
    const SetEvaluation test =
        *evaluateExamples({state->Weights.row(1), static_cast<std::size_t>(kMaxAxons), 3,
                           kInputs + 1},
                          rule, stored, ExampleTargets(set, targetLevelsFor(rule.sFunction)), set,
                          split.test, workers, [] { return true; });

    for (const int threads : {1, 0}) {
      SCOPED_TRACE(threads);
      options.threads = threads;
      QuietMonitor monitor;
      const SetTrainingResult trained = trainOnSet(set, nullptr, rule, options, {}, monitor);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= kInputs; ++j) {
          double weight = state->Weights(i + 1, j + 1);
          // The result holds weights for raw inputs. As w * (x / s) equals (w / s) * x, a linear
          // weight is divided by the scale once and a squared synapse twice. The last axon is the
          // bias, which has no scale.
          if (j < kInputs) weight = nonlinear ? weight / scales[j] / scales[j] : weight / scales[j];
          ASSERT_TRUE(sameBits({trained.layer.row(i)[j]}, {weight})) << i << "," << j;
        }
      EXPECT_EQ(trained.epochs.back().testError, test.meanSquaredError);
      EXPECT_EQ(trained.test.confusion.counts, test.confusion.counts);
    }
  }
}

// The scales are folded back into the weights: the saved perceptron computes on raw inputs,
// with F9, the outputs the training had on scaled inputs, to the last bit.
TEST(EpochTraining, FoldedWeightsComputeTheScaledOutputsOnRawInputs) {
  ExampleSet set = labelledSet(60, 5, 3, 8);
  for (double& x : set.inputs) x = x * 24 - 300;  // magnitudes up to a few hundred
  NeuronRule rule;
  rule.sFunction = kSigmoid;
  rule.slope = 1;
  rule.learningRate = 0.5;
  for (const bool nonlinear : {false, true}) {
    SCOPED_TRACE(nonlinear);
    rule.nonlinearSynapses = nonlinear;
    EpochOptions options;
    options.epochs = 4;
    options.stopEarly = false;
    QuietMonitor monitor;
    const SetTrainingResult trained = trainOnSet(set, nullptr, rule, options, {}, monitor);
    // Five scales for five inputs: the bias axon gets none, though the layer has six axons.
    ASSERT_EQ(trained.scales.size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) {
      double largest = 0;
      for (std::size_t k = 0; k < set.size(); ++k)
        largest = std::max(largest, std::fabs(set.input(k)[j]));
      // The scale lies from the largest magnitude up to, but not including, twice that. A largest
      // value of 600 would give 1024, and one of exactly 512 would stay 512.
      EXPECT_GE(trained.scales[j], largest);
      EXPECT_LT(trained.scales[j], 2 * largest);
    }

    PerceptronState state;
    storeTrainedLayer(trained.layer, rule, state);
    EXPECT_EQ(state.AxonCount, 6);
    FixedSelections selections;
    selections.transferFunction = kSigmoid;
    selections.nonlinear = nonlinear;
    for (std::size_t example = 0; example < set.size(); example += 7) {
      MemoryTextList input;
      // The generated inputs are quarters, so after multiplying by 24 and subtracting 300 they are
      // whole numbers. Their text therefore reads back as exactly the same double.
      for (int j = 0; j < 5; ++j) input.append(generalText(set.input(example)[j]));
      // The bias axon is an ordinary sixth input to the forward pass, so its constant 1 has to be
      // supplied, after the five others.
      input.append("1");
      MemoryTextList output;
      RecordingProgress progress;
      forwardPass(state, input, output, selections, progress);

      const SynapseTerms scaled = synapseTerms(set, true, trained.scales, nonlinear);
      for (int i = 0; i < 3; ++i) {
        // Multiplying the scales back in recovers the weights the training worked with. Index 5,
        // the bias weight, is left alone.
        std::vector<double> weights(trained.layer.row(i), trained.layer.row(i) + 6);
        for (int j = 0; j < 5; ++j)
          weights[j] *= nonlinear ? trained.scales[j] * trained.scales[j] : trained.scales[j];
        double sum = 0;
        accumulateWeightedSum(sum, weights.data(), scaled.row(example), 6);
        const double expected = applyTransfer(kSigmoid, sum, 0, 1);
        // The result is checked twice: as the text in the output list, which counts from 0, and as
        // the full double in the state, which counts from 1. The text alone could hide a
        // difference in the last bits.
        EXPECT_EQ(output.line(i), generalText(expected));
        EXPECT_EQ(state.OutputVector[i + 1], expected);
      }
    }
    const SetEvaluation raw = evaluatePerceptron(state, rule, set, 1);
    // Training and test part together make up the whole set, so their correct counts must add up
    // to the count over all raw examples.
    EXPECT_EQ(raw.correct, trained.training.correct + trained.test.correct);
  }
}

// A watcher sees the layer after every epoch as the result would hold it had the training
// ended there, on raw inputs, and watching changes nothing: the same weights and figures, bit
// for bit, with one thread or several, scaled or not, squared synapses or not.
TEST(EpochTraining, AWatcherSeesEachEpochsRawWeightsAndChangesNothing) {
  ExampleSet set = labelledSet(200, 6, 3, 5);
  for (double& x : set.inputs) x = x * 3 - 20;
  for (const bool nonlinear : {false, true})
    for (const bool normalise : {true, false})
      for (const int threads : {1, 3}) {
        SCOPED_TRACE(::testing::Message() << "nonlinear " << nonlinear << ", normalise "
                                          << normalise << ", threads " << threads);
        NeuronRule rule = heavisideRule();
        rule.nonlinearSynapses = nonlinear;
        EpochOptions options;
        options.epochs = 4;
        options.stopEarly = false;
        options.normaliseInputs = normalise;
        options.threads = threads;
        QuietMonitor quiet;
        // The reference run has the same options but no watcher.
        const SetTrainingResult unwatched = trainOnSet(set, nullptr, rule, options, {}, quiet);

        std::vector<std::vector<double>> seen;
        std::vector<std::size_t> epochsDoneBefore;
        QuietMonitor watched;
        const SetTrainingResult result =
            trainOnSet(set, nullptr, rule, options, {}, watched, [&](const EpochLayer& layer) {
              ASSERT_EQ(layer.neuronCount(), 3);
              ASSERT_EQ(layer.axonCount(), 7);
              // Written with gaps between the rows, as into the perceptron's matrix.
              std::vector<double> rows(3 * 10, -1.0);
              // Ten is the distance between row starts, while a row has seven weights, so three
              // cells after each row keep their -1.
              layer.copyRawWeights(rows.data(), 10);
              std::vector<double> packed;
              for (int i = 0; i < 3; ++i) {
                packed.insert(packed.end(), rows.begin() + i * 10, rows.begin() + i * 10 + 7);
                // The first cell behind each row must be untouched, for neuron 1 that is index 17.
                // A copy that ignored the row distance would overwrite it.
                EXPECT_EQ(rows[static_cast<std::size_t>(i) * 10 + 7], -1.0);
              }
              seen.push_back(packed);
              // Notes how many epochs the monitor had been told of when the watcher ran. The
              // expected 0, 1, 2, 3 mean that the watcher comes before epochDone of the same
              // epoch.
              epochsDoneBefore.push_back(watched.epochs.size());
            });
        EXPECT_TRUE(sameBits(result.layer.weights, unwatched.layer.weights));
        ASSERT_EQ(result.epochs.size(), unwatched.epochs.size());
        for (std::size_t e = 0; e < result.epochs.size(); ++e)
          EXPECT_EQ(result.epochs[e].trainingError, unwatched.epochs[e].trainingError);
        EXPECT_EQ(result.test.confusion.counts, unwatched.test.confusion.counts);

        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(epochsDoneBefore, (std::vector<std::size_t>{0, 1, 2, 3}));
        for (int epochs = 1; epochs <= 4; ++epochs) {
          SCOPED_TRACE(epochs);
          options.epochs = epochs;
          // A fresh training of 1, 2, 3 or 4 epochs ends where the watcher looked, so its final
          // weights must equal that snapshot. The seed and the other options stay the same, which
          // makes the runs comparable.
          const SetTrainingResult shorter = trainOnSet(set, nullptr, rule, options, {}, quiet);
          EXPECT_TRUE(sameBits(seen[static_cast<std::size_t>(epochs) - 1], shorter.layer.weights));
        }
      }
}

TEST(EpochTraining, StopsEarlyOnceEveryExampleIsWithinTheAccuracy) {
  ExampleSet set;  // AND
  set.exampleCount = 4;
  set.inputCount = 2;
  set.targetCount = 2;
  // The pairs are (0,0), (0,1), (1,0) and (1,1), and only the last has label 1. A straight line
  // separates it from the rest, so a single layer can get all four right.
  set.inputs = {0, 0, 0, 1, 1, 0, 1, 1};
  set.labels = {0, 0, 0, 1};
  EpochOptions options;
  options.epochs = 100;
  // With no test share all four examples are trained on, which the count of 4 correct and the
  // missing test figures below rely on.
  options.testShare = 0;
  QuietMonitor monitor;
  const SetTrainingResult result = trainOnSet(set, nullptr, heavisideRule(), options, {}, monitor);
  EXPECT_TRUE(result.stoppedEarly);
  EXPECT_LT(result.epochs.size(), 100u);
  EXPECT_TRUE(result.epochs.back().withinAccuracy);
  EXPECT_EQ(result.training.correct, 4u);
  EXPECT_FALSE(result.hasTest());
}

TEST(EpochTraining, StoppingKeepsTheWeightsOfTheLastWholeEpoch) {
  const ExampleSet set = labelledSet(300, 8, 4, 21);
  EpochOptions options;
  options.stopEarly = false;
  options.epochs = 2;
  options.threads = 1;
  QuietMonitor plain;
  const SetTrainingResult two = trainOnSet(set, nullptr, heavisideRule(), options, {}, plain);
  // The number of calls for two whole epochs on one thread, used below to place a stop inside the
  // third.
  const std::int64_t callsInTwoEpochs = plain.workingCalls;

  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    options.threads = threads;
    options.epochs = 10;
    QuietMonitor afterEpoch;
    afterEpoch.stopAfterEpoch = 2;
    const SetTrainingResult stopped =
        trainOnSet(set, nullptr, heavisideRule(), options, {}, afterEpoch);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.epochs.size(), 2u);
    EXPECT_TRUE(sameBits(stopped.layer.weights, two.layer.weights));

    QuietMonitor midEpoch;
    // On one thread, three calls past the two epochs fall within epoch 3, whose partial steps must
    // not show in the weights. With four threads the stop comes at the first call, and only the
    // cancelled flag is checked.
    midEpoch.stopAtWorkingCall = threads == 1 ? callsInTwoEpochs + 3 : 1;
    const SetTrainingResult cut = trainOnSet(set, nullptr, heavisideRule(), options, {}, midEpoch);
    EXPECT_TRUE(cut.cancelled);
    if (threads == 1) {
      EXPECT_EQ(cut.epochs.size(), 2u);
      EXPECT_TRUE(sameBits(cut.layer.weights, two.layer.weights));
    }
  }
}

// Both parts are counted after every epoch with that epoch's final weights, so the summary's
// figures are those of the last whole epoch, whether the training ran to its end, stopped
// early or was stopped, and a stop once the epochs are over takes nothing away.
TEST(EpochTraining, TheFinalFiguresAreTheLastWholeEpochs) {
  // Stops at every call once the last epoch is done, or after the epoch it is told.
  class StopAtTheFigures : public EpochMonitor {
   public:
    bool working(std::int64_t, std::int64_t) override { return !epochsOver_; }
    bool epochDone(const EpochFigures& figures) override {
      // Set only by the last planned epoch. After a stop at epoch 2 of 3 it stays false, so
      // working keeps answering true while the training finishes.
      epochsOver_ = figures.epoch == figures.epochCount;
      return stopAfterEpoch != figures.epoch;
    }
    int stopAfterEpoch = 0;

   private:
    bool epochsOver_ = false;
  };
  const ExampleSet set = labelledSet(300, 8, 4, 21);
  for (const int stopAfter : {0, 2}) {
    SCOPED_TRACE(stopAfter);
    EpochOptions options;
    options.stopEarly = false;
    options.epochs = 3;
    StopAtTheFigures monitor;
    monitor.stopAfterEpoch = stopAfter;
    const SetTrainingResult result =
        trainOnSet(set, nullptr, heavisideRule(), options, {}, monitor);
    EXPECT_FALSE(result.figuresSkipped);
    // With stopAfter at 0 the monitor refuses only calls made after epoch 3, and a training whose
    // epochs are all done does not count as cancelled.
    EXPECT_EQ(result.cancelled, stopAfter != 0);
    ASSERT_EQ(result.epochs.size(), stopAfter != 0 ? 2u : 3u);
    const EpochFigures& last = result.epochs.back();
    EXPECT_EQ(result.training.exampleCount, result.split.training.size());
    EXPECT_EQ(last.trainingAccuracy, result.training.accuracy());
    EXPECT_EQ(last.trainingError, result.training.meanSquaredError);
    ASSERT_TRUE(result.hasTest());
    EXPECT_EQ(last.testAccuracy, result.test.accuracy());
    // The figures are those of the weights kept, counted afresh.
    PerceptronState state;
    storeTrainedLayer(result.layer, heavisideRule(), state);
    // evaluatePerceptron takes a whole set, so the training examples are copied into one of their
    // own. The example count is set last, from the labels collected.
    ExampleSet trainingPart;
    trainingPart.inputCount = set.inputCount;
    trainingPart.targetCount = set.targetCount;
    for (const std::size_t k : result.split.training) {
      trainingPart.inputs.insert(trainingPart.inputs.end(), set.input(k),
                                 set.input(k) + set.inputCount);
      trainingPart.labels.push_back(set.labels[k]);
    }
    trainingPart.exampleCount = trainingPart.labels.size();
    EXPECT_EQ(evaluatePerceptron(state, heavisideRule(), trainingPart, 1).correct,
              result.training.correct);
  }
}

TEST(EpochTraining, ASeparateTestSetMayLackTheLastClasses) {
  const ExampleSet set = labelledSet(200, 6, 4, 2);
  const ExampleSet test = labelledSet(50, 6, 3, 9);
  EpochOptions options;
  options.epochs = 3;
  options.stopEarly = false;
  QuietMonitor monitor;
  const SetTrainingResult result = trainOnSet(set, &test, heavisideRule(), options, {}, monitor);
  // A separate test set leaves all 200 examples to the training, and no share is split off.
  EXPECT_EQ(result.split.training.size(), 200u);
  EXPECT_EQ(result.test.exampleCount, 50u);
  // The confusion table keeps the layer's four classes, since the fourth neuron can still win on a
  // test set that has only three.
  EXPECT_EQ(result.test.confusion.classCount, 4);
  ASSERT_EQ(result.epochs.size(), 3u);
  EXPECT_TRUE(result.epochs.back().hasTest);

  PerceptronState state;
  storeTrainedLayer(result.layer, heavisideRule(), state);
  EXPECT_EQ(evaluatePerceptron(state, heavisideRule(), test, 1).correct, result.test.correct);
}

TEST(EpochTraining, Failures) {
  ExampleSet set = labelledSet(20, 3, 2, 1);
  QuietMonitor monitor;
  // The first three cases share these options and change them step by step, so their order
  // matters.
  EpochOptions options;
  NeuronRule wild;
  wild.sFunction = kIdentity;
  // The identity function does not limit the output. Weights grow to about the size of the rate
  // after one step, and multiplying an error of that size by 1e300 again passes the double limit
  // near 1.8e308.
  wild.learningRate = 1e300;
  options.normaliseInputs = false;
  EXPECT_TRUE(failsWith([&] { trainOnSet(set, nullptr, wild, options, {}, monitor); },
                        messages::kFloatingPointOverflow));

  options.testShare = 1;
  EXPECT_TRUE(failsWith([&] { trainOnSet(set, nullptr, heavisideRule(), options, {}, monitor); },
                        messages::kNoTrainingExamples));

  options.testShare = 0.3;
  const ExampleSet wider = labelledSet(20, 4, 2, 1);
  // The message names the test set first, with 4 inputs and 2 targets, then the training set with
  // 3 and 2.
  EXPECT_TRUE(failsWith([&] { trainOnSet(set, &wider, heavisideRule(), options, {}, monitor); },
                        messages::testSetMismatch("4", "2", "3", "2")));

  // Inputs so small that their scale, squared for nonlinear synapses, is below the double
  // range: the weights on raw inputs would be beyond it, so the training says overflow instead
  // of handing back infinite weights.
  ExampleSet tiny;
  tiny.exampleCount = 3;
  tiny.inputCount = 1;
  tiny.targetCount = 2;
  // The scale is near 1e-200 and its square near 1e-400, far below the smallest positive double of
  // about 5e-324, so it would become zero.
  tiny.inputs = {1e-200, -1e-200, 2e-200};
  tiny.labels = {0, 1, 1};
  NeuronRule squared = heavisideRule();
  squared.nonlinearSynapses = true;
  // Fresh options, because the shared ones have scaling switched off and this case arises only
  // with it on.
  EpochOptions scaled;
  scaled.testShare = 0;
  scaled.normaliseInputs = true;
  EXPECT_TRUE(failsWith([&] { trainOnSet(tiny, nullptr, squared, scaled, {}, monitor); },
                        messages::kFloatingPointOverflow));

  ExampleSet full;
  full.exampleCount = 1;
  // The inputs alone fill every axon allowed. A bias axon would be one too many, while the same
  // set without it fits exactly.
  full.inputCount = kMaxAxons;
  full.targetCount = 1;
  full.inputs.assign(kMaxAxons, 0);
  full.targets = {0};
  EXPECT_TRUE(failsWith([&] { layerSizeFor(full, true); }, messages::kBiasAxonOutOfRange));
  EXPECT_EQ(layerSizeFor(full, false).axonCount, kMaxAxons);
}

TEST(InputScales, ArePowersOfTwoNotBelowTheLargestMagnitude) {
  ExampleSet set;
  set.exampleCount = 2;
  set.inputCount = 4;
  set.targetCount = 1;
  set.inputs = {16, -0.3, 0, 5, -3, 0.25, 0, 1e-3};
  set.targets = {0, 0};
  // Column by column the largest magnitudes are 16, 0.3, 0 and 5. A power of two stays as it is,
  // 0.3 goes up to 0.5 and 5 to 8, and a column of zeros gets 1, which keeps the division
  // harmless.
  EXPECT_EQ(inputScales(set, {0, 1}), (std::vector<double>{16, 0.5, 1, 8}));
  // Only the listed examples count: without the first row the first column drops from 16 to 3,
  // hence 4. For 0.001 the next power up is 1/512, since 1/1024 is already below it.
  EXPECT_EQ(inputScales(set, {1}), (std::vector<double>{4, 0.25, 1, 1.0 / 512}));
}

}  // namespace
}  // namespace perceptron
