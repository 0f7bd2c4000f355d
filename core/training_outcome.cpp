// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training_outcome.h"

#include <algorithm>

#include "core/messages.h"
#include "core/number_text.h"

namespace perceptron {

namespace {

// Builds the end message from up to two sentences, one for a stop and one for the missed neurons,
// joined by a space. The plural sentence takes its shortened list of numbers from neuronList.
std::string neuronList(const std::vector<int>& neurons) {
  std::string list;
  const int named = std::min(static_cast<int>(neurons.size()), kNamedNeurons);
  for (int k = 0; k < named; ++k) {
    if (k > 0) list += messages::kNeuronListSeparator;
    list += integerText(neurons[k]);
  }
  // With 13 missed neurons, ten are named and rest is 3; with ten or fewer, rest is 0 and nothing
  // is added.
  const int rest = static_cast<int>(neurons.size()) - named;
  if (rest > 0) list += messages::moreNeurons(integerText(rest));
  return list;
}

std::string missedText(const TrainingOutcome& outcome) {
  const std::string limit = clampedIntegerText(outcome.passLimit);
  const std::string noun = messages::passCountNoun(outcome.passLimit);
  // The caller has ruled out an empty list, so any size but 1 here means several neurons.
  if (outcome.missedNeurons.size() == 1)
    return messages::neuronMissedAccuracy(integerText(outcome.missedNeurons.front()), limit, noun);
  return messages::neuronsMissedAccuracy(neuronList(outcome.missedNeurons), limit, noun);
}

}  // namespace

std::string trainingEndMessage(const TrainingOutcome& outcome) {
  std::string message;
  if (outcome.stopped)
    message = messages::trainingStopped(integerText(outcome.stoppedNeuron),
                                        integerText(outcome.neuronCount));
  if (!outcome.missedNeurons.empty()) {
    if (!message.empty()) message += ' ';
    message += missedText(outcome);
  }
  return message;
}

}  // namespace perceptron
