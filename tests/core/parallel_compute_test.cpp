// SPDX-License-Identifier: GPL-3.0-or-later
// Compute on all cores must leave exactly what one thread leaves: the outputs, the Output list,
// the progress reported, and after an overflow the first error and the state after it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/forward_pass.h"
#include "core/number_text.h"
#include "tests/support/failure.h"
#include "tests/support/port_fakes.h"
#include "tests/support/state_helpers.h"

namespace perceptron {
namespace {

using testing::difference;
using testing::FixedSelections;
using testing::MemoryTextList;
using testing::RecordingProgress;

struct ComputeRun {
  std::unique_ptr<PerceptronState> state = testing::makePattern();
  MemoryTextList output{"old output"};
  RecordingProgress progress;
  std::string failure;
};

// A full-size perceptron with real-valued weights; `overflowAt` rows (if any) overflow. With
// `pool` the sums run on its threads, else on `threads` new ones.
ComputeRun compute(int threads, std::vector<int> overflowAt, bool nonlinear, SFunction transfer,
                   WorkerPool* pool = nullptr) {
  ComputeRun run;
  PerceptronState& state = *run.state;
  state.NeuronCount = kMaxNeurons;
  state.AxonCount = kMaxAxons;
  MemoryTextList input;
  for (int j = 1; j <= kMaxAxons; ++j) input.append(generalText(std::sin(j) * 10));
  for (int i = 1; i <= kMaxNeurons; ++i)
    for (int j = 1; j <= kMaxAxons; ++j) state.Weights(i, j) = std::cos(i * 0.37 + j * 1.1);
  for (int row : overflowAt)
    for (int j = 1; j <= kMaxAxons; ++j) state.Weights(row, j) = std::sin(j) > 0 ? 1e307 : 0;
  FixedSelections selections;
  selections.transferFunction = transfer;
  selections.nonlinear = nonlinear;
  run.failure = testing::failureText([&] {
    if (pool != nullptr)
      forwardPass(state, input, run.output, selections, run.progress, *pool);
    else
      forwardPass(state, input, run.output, selections, run.progress, threads);
  });
  return run;
}

TEST(ParallelCompute, LeavesWhatOneThreadLeaves) {
  const struct {
    const char* name;
    std::vector<int> overflowAt;
  } cases[] = {
      {"no overflow", {}},
      {"overflow in the first neuron", {1}},
      {"overflow in a middle neuron", {500}},
      {"overflow in the last neuron", {1000}},
      {"overflows in two neurons: the first one counts", {700, 300}},
  };
  setDecimalSeparator(',');
  // One pool for every case, as a window keeps one for all its commands.
  WorkerPool pool(16);
  // The output list's texts are written beside the sums where the outputs are the sums.
  for (const SFunction transfer : {SFunction::HyperbolicTangent, SFunction::None})
    for (const auto& c : cases) {
      for (bool nonlinear : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (nonlinear ? ", squared inputs" : "") +
                     (transfer == SFunction::None ? ", outputs are the sums" : ""));
        const ComputeRun one = compute(1, c.overflowAt, nonlinear, transfer);
        EXPECT_EQ(one.failure == "no error", c.overflowAt.empty());
        if (c.overflowAt.empty()) {
          // The list holds each output's text, in the order of the neurons.
          std::vector<std::string> texts;
          for (int i = 1; i <= kMaxNeurons; ++i)
            texts.push_back(generalText(one.state->OutputVector[i]));
          EXPECT_EQ(one.output.all(), texts);
        }
        for (int threads : {2, 7, 16}) {
          SCOPED_TRACE(threads);
          const ComputeRun many = compute(threads, c.overflowAt, nonlinear, transfer);
          EXPECT_EQ(many.failure, one.failure);
          EXPECT_EQ(difference(*one.state, *many.state).value_or("none"), "none");
          EXPECT_EQ(many.output.all(), one.output.all());
          EXPECT_EQ(many.progress.positions, one.progress.positions);
        }
        SCOPED_TRACE("kept threads");
        const ComputeRun pooled = compute(kAllCores, c.overflowAt, nonlinear, transfer, &pool);
        EXPECT_EQ(pooled.failure, one.failure);
        EXPECT_EQ(difference(*one.state, *pooled.state).value_or("none"), "none");
        EXPECT_EQ(pooled.output.all(), one.output.all());
        EXPECT_EQ(pooled.progress.positions, one.progress.positions);
      }
    }
  setDecimalSeparator('.');
}

}  // namespace
}  // namespace perceptron
