// SPDX-License-Identifier: GPL-3.0-or-later
// The iterative training on several threads must leave exactly what one thread leaves: the
// weights, the outputs, the outcome, every call of the monitor in its order, and the state
// after a stop or an overflow.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/errors.h"
#include "core/iterative_training.h"
#include "core/messages.h"
#include "core/perceptron_state.h"
#include "tests/support/failure.h"
#include "tests/support/port_fakes.h"
#include "tests/support/state_helpers.h"

namespace perceptron {
namespace {

using testing::difference;
using testing::failsWith;
using testing::FixedSelections;

constexpr int kNeurons = 12;
constexpr int kAxons = 20;
// Enough passes that some neurons run far ahead of the monitor, past many checkpoints, and
// that some use up their passes.
constexpr std::int64_t kPassLimit = 80'000;

struct Call {
  int neuron;
  std::int64_t pass;
  std::uint64_t errorBits;
  bool operator==(const Call&) const = default;
};

// Records every pass and stops at call `stopAt` (0: never).
class LoggingMonitor : public TrainingMonitor {
 public:
  explicit LoggingMonitor(std::int64_t stopAt = 0) : stopAt_(stopAt) {}
  bool passDone(int neuron, int neuronCount, std::int64_t pass, double error) override {
    EXPECT_EQ(neuronCount, kNeurons);
    std::uint64_t bits;
    std::memcpy(&bits, &error, sizeof bits);
    calls.push_back({neuron, pass, bits});
    return stopAt_ == 0 || static_cast<std::int64_t>(calls.size()) < stopAt_;
  }
  std::vector<Call> calls;

 private:
  std::int64_t stopAt_;
};

// The error of neuron i shrinks by a factor of 0.9999 per pass from a start that grows with i,
// so neurons need from one to well over the pass limit.
std::unique_ptr<PerceptronState> slowlyConverging() {
  auto state = testing::makePattern();
  state->NeuronCount = kNeurons;
  state->AxonCount = kAxons;
  double squares = 0;
  for (int j = 1; j <= kAxons; ++j) {
    state->InputVector[j] = 0.1 * (j % 5) - 0.15;
    squares += state->InputVector[j] * state->InputVector[j];
  }
  for (int i = 1; i <= kNeurons; ++i) {
    for (int j = 1; j <= kAxons; ++j) state->Weights(i, j) = 0;
    state->ResultVector[i] = std::pow(10.0, i - 7);
  }
  state->LearningRate = 1e-4 / squares;
  state->Accuracy = 1e-3;
  return state;
}

struct TrainingRun {
  std::unique_ptr<PerceptronState> state;
  TrainingOutcome outcome;
  std::vector<Call> calls;
  std::string failure = "no error";
};

TrainingRun train(int threads, std::int64_t stopAt, void (*prepare)(PerceptronState&) = nullptr) {
  TrainingRun run;
  run.state = slowlyConverging();
  if (prepare != nullptr) prepare(*run.state);
  FixedSelections selections;
  selections.transferFunction = SFunction::Analytic;
  LoggingMonitor monitor(stopAt);
  run.failure = testing::failureText([&] {
    run.outcome = iterativeTraining(*run.state, selections, monitor, kPassLimit, threads);
  });
  run.calls = std::move(monitor.calls);
  return run;
}

void expectSame(const TrainingRun& expected, const TrainingRun& actual) {
  EXPECT_EQ(difference(*expected.state, *actual.state).value_or("none"), "none");
  EXPECT_EQ(actual.failure, expected.failure);
  EXPECT_EQ(actual.outcome.missedNeurons, expected.outcome.missedNeurons);
  EXPECT_EQ(actual.outcome.stopped, expected.outcome.stopped);
  EXPECT_EQ(actual.outcome.stoppedNeuron, expected.outcome.stoppedNeuron);
  EXPECT_EQ(actual.calls.size(), expected.calls.size());
  EXPECT_TRUE(actual.calls == expected.calls) << "the monitor saw other passes";
}

TEST(ParallelTraining, LeavesWhatOneThreadLeaves) {
  const TrainingRun one = train(1, 0);
  ASSERT_EQ(one.failure, "no error");
  ASSERT_FALSE(one.outcome.missedNeurons.empty()) << "the case needs neurons that miss";
  ASSERT_LT(one.outcome.missedNeurons.size(), static_cast<std::size_t>(kNeurons));
  for (int threads : {2, 5, 16}) {
    SCOPED_TRACE(threads);
    expectSame(one, train(threads, 0));
  }
}

TEST(ParallelTraining, AStopLeavesTheStateOfThatPass) {
  const std::size_t total = train(1, 0).calls.size();
  // The first pass, passes next to a checkpoint, a pass far ahead of where the other workers
  // wait, and the very last pass.
  for (std::int64_t stopAt :
       {std::int64_t{1}, std::int64_t{2}, std::int64_t{1024}, std::int64_t{1025},
        std::int64_t{3000}, std::int64_t{70'000}, static_cast<std::int64_t>(total) - 1,
        static_cast<std::int64_t>(total)}) {
    SCOPED_TRACE(stopAt);
    const TrainingRun one = train(1, stopAt);
    ASSERT_TRUE(one.outcome.stopped);
    for (int threads : {3, 16}) {
      SCOPED_TRACE(threads);
      expectSame(one, train(threads, stopAt));
    }
  }
}

TEST(ParallelTraining, AnOverflowInAMiddleNeuronLeavesTheStateOfOneThread) {
  const struct {
    const char* name;
    void (*prepare)(PerceptronState&);
  } cases[] = {
      {"in the sum",
       [](PerceptronState& state) {
         for (int j = 1; j <= kAxons; ++j) state.Weights(6, j) = 1.7e308;
       }},
      {"in the error",
       [](PerceptronState& state) {
         // The inputs of axons 5, 10, 15 and 20 are -0.15: the output is -6E307.
         for (int j = 5; j <= kAxons; j += 5) state.Weights(6, j) = 1e308;
         state.ResultVector[6] = 1.7e308;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TrainingRun one = train(1, 0, c.prepare);
    ASSERT_EQ(one.failure, messages::kFloatingPointOverflow);
    ASSERT_EQ(one.calls.back().neuron, 5) << "neuron 6 fails in its first pass";
    for (int threads : {2, 16}) {
      SCOPED_TRACE(threads);
      expectSame(one, train(threads, 0, c.prepare));
    }
  }
}

}  // namespace
}  // namespace perceptron
