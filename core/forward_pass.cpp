#include "core/forward_pass.h"

#include <array>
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

// The synapse inputs of one neuron: x, or x * x while the nonlinear-synapse box is checked.
// The box is read for every term; collecting the terms first keeps those calls out of the
// chain of additions.
void synapseInputs(const WorkingVector& input, int axonCount, const Selections& selections,
                   double* terms) {
  for (int j = 1; j <= axonCount; ++j) {
    const bool squared = selections.nonlinearSynapses();
    const double x = input[j];
    terms[j - 1] = squared ? x * x : x;
  }
}

// Adds the terms times their weights in axon order and rounds to a double after every one, as
// the saved perceptrons expect. A term or sum that leaves the double range stops the command
// with the sum before it stored.
void accumulateNeuron(double& output, const double* weights, const double* terms, int axonCount) {
  double sum = output;
  for (int j = 0; j < axonCount; ++j) sum = sum + terms[j] * weights[j];
  if (std::isfinite(sum)) {
    output = sum;
    return;
  }
  // Rare: find the first term that left the range.
  sum = output;
  for (int j = 0; j < axonCount; ++j) {
    const double next = sum + terms[j] * weights[j];
    if (!std::isfinite(terms[j]) || !std::isfinite(next)) break;
    sum = next;
  }
  output = sum;
  throw FloatingPointError(FloatingPointFault::Overflow);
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
  std::array<double, kMaxAxons> terms;
  for (int i = 1; i <= neuronCount; ++i) {
    if (axonCount > 0) positions.show((neuronCount - i) * 100 / neuronCount);
    synapseInputs(state.InputVector, axonCount, selections, terms.data());
    accumulateNeuron(state.OutputVector[i], state.Weights.row(i), terms.data(), axonCount);
  }

  for (int i = 1; i <= neuronCount; ++i)
    state.OutputVector[i] =
        applyTransfer(selections.sFunction(), state.OutputVector[i], state.Delay, state.Slope);

  output.setLines(vectorListLines(state.OutputVector, neuronCount));
}

}  // namespace perceptron
