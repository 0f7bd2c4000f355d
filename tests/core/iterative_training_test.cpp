// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/iterative_training.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/forward_pass.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "tests/support/failure.h"
#include "tests/support/port_fakes.h"

namespace perceptron {
namespace {

using testing::CancellingMonitor;
using testing::failureText;
using testing::FixedSelections;

// Trains perceptrons small enough to follow by hand and compares outputs, weights, reported passes
// and outcome with the values worked out for them. A pass stores the neuron's output, takes the
// error as output minus result, moves each weight by minus rate times error times input, and then
// tells the monitor. The training works in place on the PerceptronState, so a second call goes on
// from the weights the first one left, and a test that repeats a run must reset them. Neurons and
// axons count from 1.
constexpr SFunction kIdentity = SFunction::Analytic;
constexpr SFunction kHeaviside = SFunction::Heaviside;
constexpr SFunction kTanh = SFunction::HyperbolicTangent;
constexpr SFunction kSigmoid = SFunction::Sigmoid;

// Records every pass the training reports.
class RecordingMonitor : public TrainingMonitor {
 public:
  struct Pass {
    int neuron;
    int neuronCount;
    std::int64_t pass;
    double error;
  };
  // Returning true lets the training go on, so with this monitor a run ends by accuracy, pass
  // limit or overflow and the recorded list holds the whole course of it.
  bool passDone(int neuron, int neuronCount, std::int64_t pass, double error) override {
    passes.push_back({neuron, neuronCount, pass, error});
    return true;
  }
  // Pass numbers start again at 1 for each neuron, so the total is counted from the records here.
  // The comparison adds 1 or 0.
  std::int64_t passesOf(int neuron) const {
    std::int64_t count = 0;
    for (const auto& p : passes) count += p.neuron == neuron;
    return count;
  }
  std::vector<Pass> passes;
};

// One neuron with one axon: input 1, weight 0, result 1, rate 0.5, accuracy 0.01.
class OneSynapse : public ::testing::Test {
 protected:
  OneSynapse() {
    state.NeuronCount = 1;
    state.AxonCount = 1;
    state.InputVector[1] = 1;
    state.Weights(1, 1) = 0;
    state.ResultVector[1] = 1;
    state.LearningRate = 0.5;
    state.Accuracy = 0.01;
    selections.transferFunction = kIdentity;
  }
  PerceptronState state;
  FixedSelections selections;
  RecordingMonitor monitor;
};

// With input 1 and rate 0.5 each update takes away half of the remaining error. Pass n outputs 1 -
// 2^-(n-1) and leaves the weight 1 - 2^-n. These are sums of powers of two, which doubles hold
// exactly, so the test can compare with EXPECT_EQ.
TEST_F(OneSynapse, HalvesTheErrorEveryPassUntilWithinTheAccuracy) {
  const TrainingOutcome outcome = iterativeTraining(state, selections, monitor);

  EXPECT_TRUE(outcome.complete());
  // Outputs 0, 0.5, 0.75, ... 1 - 1/128: the eighth pass is the first within 0.01.
  ASSERT_EQ(monitor.passes.size(), 8u);
  EXPECT_EQ(monitor.passes.front().error, -1);
  EXPECT_EQ(monitor.passes.back().pass, 8);
  EXPECT_EQ(monitor.passes.back().error, -1.0 / 128);
  // The output is that of the last pass; the weight already has that pass's update.
  EXPECT_EQ(state.OutputVector[1], 1 - 1.0 / 128);
  EXPECT_EQ(state.Weights(1, 1), 1 - 1.0 / 256);
}

// The accuracy is tested after the update, not before it. Output 0.995 gives the error -0.005,
// already within 0.01, and the weight still moves by 0.5 * 0.005 to 0.9975.
TEST_F(OneSynapse, NeuronAlreadyWithinTheAccuracyStillGetsOneUpdate) {
  state.Weights(1, 1) = 0.995;
  iterativeTraining(state, selections, monitor);
  EXPECT_EQ(monitor.passes.size(), 1u);
  EXPECT_DOUBLE_EQ(state.Weights(1, 1), 0.995 + 0.5 * 0.005);
}

// The error must be strictly smaller than the accuracy. Pass 1 outputs 0.5 with an error of size
// 0.5, which does not count, and moves the weight to 0.75; pass 2 has an error of size 0.25 and
// succeeds. A comparison with "or equal" would end after one pass.
TEST_F(OneSynapse, ErrorEqualToTheAccuracyIsNoSuccess) {
  state.Weights(1, 1) = 0.5;
  state.Accuracy = 0.5;
  iterativeTraining(state, selections, monitor);
  EXPECT_EQ(monitor.passes.size(), 2u);
}

TEST_F(OneSynapse, CheckedSynapsesUpdateWithTheSquaredInput) {
  state.InputVector[1] = 2;
  state.LearningRate = 0.1;
  selections.nonlinear = true;
  // Stopping after one pass keeps the weight of a single update visible; the second run below
  // starts from that 0.4 and has to converge from there.
  CancellingMonitor firstPassOnly(1);
  iterativeTraining(state, selections, firstPassOnly);
  // Error -1, input 2 squared: 0.1 * 1 * 4.
  EXPECT_DOUBLE_EQ(state.Weights(1, 1), 0.4);

  RecordingMonitor rest;
  iterativeTraining(state, selections, rest);
  EXPECT_LT(std::fabs(state.OutputVector[1] - 1), state.Accuracy);
}

// The monitor is asked after the update, so stopping at pass 3 keeps that pass's output 0.75 and
// its new weight 0.875. The values 42 and 7 of neuron 2 are marks: they survive because the
// training never gets to that neuron.
TEST_F(OneSynapse, CancellingStopsWithTheStateOfThatPass) {
  state.NeuronCount = 2;
  state.Weights(2, 1) = 7;
  state.OutputVector[2] = 42;
  CancellingMonitor monitor(3);

  const TrainingOutcome outcome = iterativeTraining(state, selections, monitor);

  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.stoppedNeuron, 1);
  EXPECT_EQ(monitor.calls, 3);
  EXPECT_EQ(state.OutputVector[1], 0.75);
  EXPECT_EQ(state.Weights(1, 1), 0.875);
  EXPECT_EQ(state.OutputVector[2], 42);
  EXPECT_EQ(state.Weights(2, 1), 7);
}

// Pass 8 is the one that comes within the accuracy, as in the halving test. A stop on that pass is
// still reported as a stop at neuron 1, but the neuron is not listed as missed, since the two
// results are kept apart.
TEST_F(OneSynapse, CancellingOnTheSucceedingPassLeavesTheNeuronTrained) {
  state.NeuronCount = 2;
  CancellingMonitor monitor(8);
  const TrainingOutcome outcome = iterativeTraining(state, selections, monitor);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.stoppedNeuron, 1);
  EXPECT_TRUE(outcome.missedNeurons.empty());
}

// Rate 0 makes each update zero, so the output stays at 2 with the error 1 and nothing but the
// limit ends the loop. The call passes no limit, which ties the default argument to
// kPassLimitPerNeuron.
TEST_F(OneSynapse, UnmovableNeuronRunsTheDefaultPassLimit) {
  state.LearningRate = 0;
  state.Weights(1, 1) = 2;
  CancellingMonitor counting;
  const TrainingOutcome outcome = iterativeTraining(state, selections, counting);
  EXPECT_EQ(counting.calls, kPassLimitPerNeuron);
  EXPECT_EQ(outcome.missedNeurons, std::vector<int>{1});
  EXPECT_EQ(outcome.passLimit, kPassLimitPerNeuron);
  EXPECT_EQ(state.OutputVector[1], 2);
  EXPECT_EQ(state.Weights(1, 1), 2);
}

struct ConvergenceCase {
  const char* name;
  SFunction sFunction;
  double delay;
  double slope;
  double input;
  double weight;
  double result;
  double rate;
};

TEST(IterativeTraining, BringsEachTransferFunctionToItsResult) {
  // The rows reach their result by different step sizes. For the first, the error 100 halves each
  // pass and 100 / 2^14 is about 0.006, so pass 15 succeeds. For Heaviside from 0 to 1 the weight
  // goes 0, 0.3, 0.6 and crosses the delay 0.5 on pass 3.
  const ConvergenceCase cases[] = {
      {"identity far below its result", kIdentity, 0, 0, 1, 0, 100, 0.5},
      {"identity far above its result", kIdentity, 0, 0, 0.5, 40, -3, 1},
      {"no selection is the identity", SFunction::None, 0, 0, 2, 0, 1, 0.1},
      {"Heaviside from 0 to 1", kHeaviside, 0.5, 0, 1, 0, 1, 0.3},
      {"Heaviside from 1 to 0", kHeaviside, 0.5, 0, 1, 2, 0, 0.3},
      {"tanh", kTanh, 0, 0, 1, 0, 0.5, 0.5},
      {"tanh with a delay", kTanh, 0.2, 0, 1, 0, -0.5, 0.5},
      {"sigmoid with a positive tangent", kSigmoid, 0, 0.5, 1, 0, 0.8, 2},
      {"sigmoid with a positive tangent, result below", kSigmoid, 0, 1, 1, 0, 0.1, 2},
      {"sigmoid with a negative tangent", kSigmoid, 0, -0.5, 1, 0, 0.8, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PerceptronState state;
    state.NeuronCount = 1;
    state.AxonCount = 1;
    state.Delay = c.delay;
    state.Slope = c.slope;
    state.InputVector[1] = c.input;
    state.Weights(1, 1) = c.weight;
    state.ResultVector[1] = c.result;
    state.LearningRate = c.rate;
    state.Accuracy = 0.01;
    FixedSelections selections;
    selections.transferFunction = c.sFunction;
    RecordingMonitor monitor;

    // The explicit limit bounds a row that fails to converge; complete() then turns false.
    const TrainingOutcome outcome = iterativeTraining(state, selections, monitor, 10'000);

    EXPECT_TRUE(outcome.complete());
    EXPECT_LT(std::fabs(state.OutputVector[1] - c.result), state.Accuracy);
  }
}

// Neuron 1 (result 0.5) can only output 0 or 1 under Heaviside with delay 0.5, so it never
// gets within 0.1; neuron 2 (result 1) needs two passes. From pass 2 on, neuron 1 alternates:
// even passes output 0 and leave the weight at 0.5, odd passes output 1 and leave 0.25.
class UnreachableResult : public ::testing::Test {
 protected:
  // Also called by hand between the cases of a test, so it has to reset whatever a run changes:
  // the recorded passes and both weights. Without the clear, passesOf would add up the passes of
  // several runs.
  void SetUp() override {
    monitor.passes.clear();
    state.NeuronCount = 2;
    state.AxonCount = 1;
    state.Delay = 0.5;
    state.InputVector[1] = 1;
    state.Weights(1, 1) = 0;
    state.Weights(2, 1) = 0;
    state.ResultVector[1] = 0.5;
    state.ResultVector[2] = 1;
    state.LearningRate = 0.5;
    state.Accuracy = 0.1;
    selections.transferFunction = kHeaviside;
  }
  PerceptronState state;
  FixedSelections selections;
  RecordingMonitor monitor;
};

TEST_F(UnreachableResult, BoundLeavesTheLastPassAndTrainsTheNextNeuron) {
  struct Case {
    const char* name;
    std::int64_t passLimit;
    double output;
    double weight;
  };
  const Case cases[] = {
      {"bound on an even pass", 10, 0, 0.5},
      {"bound on an odd pass", 11, 1, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset the second case would start at the weight 0.5 left by the first, output 1
    // at once, and swap the even and odd passes.
    SetUp();
    const TrainingOutcome outcome = iterativeTraining(state, selections, monitor, c.passLimit);

    EXPECT_EQ(outcome.missedNeurons, std::vector<int>{1});
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.passLimit, c.passLimit);
    EXPECT_EQ(monitor.passesOf(1), c.passLimit);
    EXPECT_EQ(state.OutputVector[1], c.output);
    EXPECT_EQ(state.Weights(1, 1), c.weight);

    EXPECT_EQ(monitor.passesOf(2), 2);
    EXPECT_EQ(state.OutputVector[2], 1);
    EXPECT_EQ(state.Weights(2, 1), 0.5);
  }
}

// Neuron 1 uses up its limit of 3 before neuron 2 starts with its own pass 1. The outputs 0, 0 and
// 1 against the result 0.5 give the errors -0.5, -0.5 and 0.5.
TEST_F(UnreachableResult, TrainsNeuronByNeuronAndReportsEveryPass) {
  iterativeTraining(state, selections, monitor, 3);
  ASSERT_EQ(monitor.passes.size(), 5u);
  const std::int64_t expectedPasses[] = {1, 2, 3, 1, 2};
  for (std::size_t k = 0; k < monitor.passes.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(monitor.passes[k].neuron, k < 3 ? 1 : 2);
    EXPECT_EQ(monitor.passes[k].neuronCount, 2);
    EXPECT_EQ(monitor.passes[k].pass, expectedPasses[k]);
  }
  EXPECT_EQ(monitor.passes[0].error, -0.5);
  EXPECT_EQ(monitor.passes[2].error, 0.5);
}

// An empty sum is 0, which lies below the delay 0.5, so both neurons output 0. Neuron 2 now wants
// 0 and is done in one pass; neuron 1 wants 0.5 and runs to the limit. Its weight 3 belongs to an
// axon outside AxonCount and is neither read nor changed.
TEST_F(UnreachableResult, WithoutAxonsEveryPassIsTheTransferOfZero) {
  state.AxonCount = 0;
  state.ResultVector[2] = 0;
  state.Weights(1, 1) = 3;
  const TrainingOutcome outcome = iterativeTraining(state, selections, monitor, 20);
  EXPECT_EQ(outcome.missedNeurons, std::vector<int>{1});
  EXPECT_EQ(monitor.passesOf(1), 20);
  EXPECT_EQ(monitor.passesOf(2), 1);
  EXPECT_EQ(state.OutputVector[1], 0);
  EXPECT_EQ(state.Weights(1, 1), 3);
}

TEST_F(UnreachableResult, NoNeuronsNoPasses) {
  state.NeuronCount = 0;
  state.OutputVector[1] = 42;
  const TrainingOutcome outcome = iterativeTraining(state, selections, monitor);
  EXPECT_TRUE(outcome.complete());
  EXPECT_TRUE(monitor.passes.empty());
  EXPECT_EQ(state.OutputVector[1], 42);
  EXPECT_EQ(state.Weights(1, 1), 0);
}

struct OverflowCase {
  const char* name;
  SFunction sFunction;
  bool nonlinear;
  double inputs[2];
  double result;
  double rate;
  double output;      // OutputVector[1] when the training stops
  double weights[2];  // from 3 and 1e200 at the start
};

TEST(IterativeTraining, OverflowStopsWithTheValuesReached) {
  // In the transfer row the sum 3 + 1e200 * 2e-196 = 20003 is already stored when the function
  // overflows. In the last row the error is 2e300: the first weight becomes -2e300, then the
  // second step, 2e300 * 1e100, overflows and leaves its weight alone. Nothing is rolled back.
  const OverflowCase cases[] = {
      {"in a term of the sum", kIdentity, false, {1, 1e200}, 0, 1, 3, {3, 1e200}},
      {"in a squared input", kIdentity, true, {1, 1e160}, 0, 1, 3, {3, 1e200}},
      {"in the transfer", kTanh, false, {1, 2e-196}, 0, 1, 20003, {3, 1e200}},
      {"in the error", kIdentity, false, {1, 1e108}, -1.7e308, 1, 1e308, {3, 1e200}},
      {"in the step", kIdentity, false, {1, 1e-100}, 2, 1e308, 1e100, {3, 1e200}},
      {"in the second weight", kIdentity, false, {1, 1e100}, -1e300, 1, 1e300, {-2e300, 1e200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PerceptronState state;
    state.NeuronCount = 1;
    state.AxonCount = 2;
    state.InputVector[1] = c.inputs[0];
    state.InputVector[2] = c.inputs[1];
    state.Weights(1, 1) = 3;
    state.Weights(1, 2) = 1e200;
    state.ResultVector[1] = c.result;
    state.LearningRate = c.rate;
    state.Accuracy = 0.01;
    FixedSelections selections;
    selections.transferFunction = c.sFunction;
    selections.nonlinear = c.nonlinear;
    CancellingMonitor monitor;

    EXPECT_EQ(failureText([&] { iterativeTraining(state, selections, monitor); }),
              messages::kFloatingPointOverflow);
    // The exception leaves the first pass before its report, so the monitor hears nothing.
    EXPECT_EQ(monitor.calls, 0);
    EXPECT_DOUBLE_EQ(state.OutputVector[1], c.output);
    EXPECT_DOUBLE_EQ(state.Weights(1, 1), c.weights[0]);
    EXPECT_DOUBLE_EQ(state.Weights(1, 2), c.weights[1]);
  }
}

}  // namespace
}  // namespace perceptron
