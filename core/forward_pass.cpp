#include "core/forward_pass.h"

#include <array>

#include "core/transfer.h"
#include "core/vector_list.h"
#include "core/weighted_sum.h"

namespace perceptron {

namespace {

// Reports the position only when it changes; the first report of a pass always goes out.
class ProgressPositions {
 public:
  explicit ProgressPositions(ProgressSink& sink) : sink_(sink) {}
  void show(int position) {
    if (position == shown_) return;
    shown_ = position;
    sink_.setPosition(position);
  }

 private:
  ProgressSink& sink_;
  int shown_ = -1;
};

}  // namespace

void forwardPass(PerceptronState& state, const TextList& input, TextList& output,
                 const Selections& selections, ProgressSink& progress) {
  const int neuronCount = state.NeuronCount;
  const int axonCount = state.AxonCount;
  checkCounts(neuronCount, axonCount);

  for (int i = 0; i <= neuronCount; ++i) state.OutputVector[i] = 0;
  readVectorList(input, axonCount, state.InputVector);

  ProgressPositions positions(progress);
  std::array<double, kMaxAxons> terms;
  for (int i = 1; i <= neuronCount; ++i) {
    if (axonCount > 0) positions.show((neuronCount - i) * 100 / neuronCount);
    synapseInputs(state.InputVector, axonCount, selections, terms.data());
    accumulateWeightedSum(state.OutputVector[i], state.Weights.row(i), terms.data(), axonCount);
  }

  for (int i = 1; i <= neuronCount; ++i)
    state.OutputVector[i] =
        applyTransfer(selections.sFunction(), state.OutputVector[i], state.Delay, state.Slope);

  output.setLines(vectorListLines(state.OutputVector, neuronCount));
}

}  // namespace perceptron
