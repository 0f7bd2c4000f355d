// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training.h"

#include "core/dependency_training.h"
#include "core/iterative_training.h"
#include "core/vector_list.h"

namespace perceptron {

// Fills the state from the two lists, publishes the targets through tran, and only then touches
// weights. The counts are checked first because they size every later read and loop. The
// dependency kind picks the final step: iterative training returns its own outcome, while the
// other kinds share the default one built here.
TrainingOutcome trainCommand(PerceptronState& state, const TextList& result, const TextList& input,
                             TextList& tran, const Selections& selections,
                             TrainingMonitor& monitor) {
  const int neuronCount = state.NeuronCount;
  checkCounts(neuronCount, state.AxonCount);
  readVectorList(result, neuronCount, state.ResultVector, VectorListRole::Result);
  readVectorList(input, state.AxonCount, state.InputVector, VectorListRole::Input);

  // Cells count from 1, and OutputVector still holds the outputs from before this command.
  for (int neuron = 1; neuron <= neuronCount; ++neuron)
    state.TranVector[neuron] = tranValue(selections.dependencyKind(), state.OutputVector[neuron],
                                         state.ResultVector[neuron]);
  tran.setLines(vectorListLines(state.TranVector, neuronCount));

  const int dependencyKind = selections.dependencyKind();
  // A kind that is neither iterative nor direct leaves the weights alone and still returns a
  // complete outcome.
  if (isIterativeTraining(dependencyKind)) return iterativeTraining(state, selections, monitor);
  if (isDirectAssignment(dependencyKind)) assignWeightsDirectly(state);
  TrainingOutcome outcome;
  outcome.neuronCount = neuronCount;
  return outcome;
}

}  // namespace perceptron
