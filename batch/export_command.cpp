// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/export_command.h"

#include <filesystem>
#include <memory>
#include <string>

#include "batch/batch_commands.h"
#include "batch/batch_files.h"
#include "batch/batch_output.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "storage/line_file.h"
#include "storage/perceptron_text.h"
#include "storage/weight_exchange.h"

namespace perceptron::batch {

namespace {

// Turns a perceptron file into a weights file and back. Both commands take exactly one input and
// an output path, checked here before a file is touched, then load, convert, write the result and
// only then print a line with the neuron and axon counts. A failure on the way leaves as an
// exception, so the line and the done status stand only for a finished file.
void expectOneFileAndOut(const BatchOptions& options) {
  if (options.arguments.size() != 1)
    throw UsageError(messages::batchWrongArgumentCount(options.command));
  if (options.out.empty()) throw UsageError(messages::batchNeedsOutFile(options.command));
}

}  // namespace

int exportCommandLine(const BatchOptions& options, std::FILE* out) {
  expectOneFileAndOut(options);
  const auto state = loadPerceptronFile(options.arguments[0]);
  exportWeightsFile(*state, options.rule, options.out);
  writeLine(out, messages::weightsExported(options.out, integerText(state->NeuronCount),
                                           integerText(state->AxonCount)));
  return kExitDone;
}

int importCommandLine(const BatchOptions& options, std::FILE* out) {
  expectOneFileAndOut(options);
  const std::string& source = options.arguments[0];
  const LayerWeights weights = importWeightsFile(source);
  auto state = std::make_unique<PerceptronState>();
  // The parameters of the new perceptron come from the command line, since only the weights are
  // read from the source file.
  state->Delay = options.rule.delay;
  state->Slope = options.rule.slope;
  state->LearningRate = options.rule.learningRate;
  state->Accuracy = options.rule.accuracy;
  // Without a given name the file's own name serves, less its folder and last extension:
  // data/digits.v2.csv becomes digits.v2.
  state->PerceptronName =
      options.name.empty() ? std::filesystem::path(source).stem().string() : options.name;
  storeImportedWeights(weights, *state);
  savePerceptronFile(options.out, *state);
  writeLine(out, messages::batchSaved(options.out, integerText(weights.neuronCount),
                                      integerText(weights.axonCount)));
  return kExitDone;
}

}  // namespace perceptron::batch
