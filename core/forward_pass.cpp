#include "core/forward_pass.h"

#include <cmath>

#include "core/float_checks.h"
#include "core/transfer.h"
#include "core/vector_list.h"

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

// Adds the terms in axon order and rounds to a double after every one, as the saved
// perceptrons expect. A term or sum that leaves the double range stops the command with the
// sum so far stored.
void accumulateNeuron(double& output, const double* weights, const WorkingVector& input,
                      int axonCount, const Selections& selections) {
  double sum = output;
  for (int j = 1; j <= axonCount; ++j) {
    double x = input[j];
    if (selections.nonlinearSynapses()) x = x * x;
    const double next = sum + x * weights[j - 1];
    if (!std::isfinite(next)) {
      output = sum;
      throw FloatingPointError(FloatingPointFault::Overflow);
    }
    sum = next;
  }
  output = sum;
}

}  // namespace

void forwardPass(PerceptronState& state, const TextList& input, TextList& output,
                 const Selections& selections, ProgressSink& progress) {
  const int neuronCount = state.NeuronCount;
  const int axonCount = state.AxonCount;
  checkCounts(neuronCount, axonCount);

  for (int i = 0; i <= neuronCount; ++i) state.OutputVector[i] = 0;
  readVectorList(input, axonCount, state.InputVector);

  ProgressPositions positions(progress);
  for (int i = 1; i <= neuronCount; ++i) {
    if (axonCount > 0) positions.show((neuronCount - i) * 100 / neuronCount);
    accumulateNeuron(state.OutputVector[i], state.Weights.row(i), state.InputVector, axonCount,
                     selections);
  }

  for (int i = 1; i <= neuronCount; ++i)
    state.OutputVector[i] =
        applyTransfer(selections.sFunction(), state.OutputVector[i], state.Delay, state.Slope);

  output.setLines(vectorListLines(state.OutputVector, neuronCount));
}

}  // namespace perceptron
