// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/report_command.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "batch/batch_commands.h"
#include "batch/batch_files.h"
#include "batch/batch_output.h"
#include "core/epoch_training.h"
#include "core/errors.h"
#include "core/input_grid.h"
#include "core/messages.h"
#include "core/perceptron_state.h"
#include "storage/atomic_file_writer.h"
#include "storage/example_file.h"
#include "storage/line_file.h"
#include "storage/perceptron_text.h"
#include "storage/training_report_html.h"

namespace perceptron::batch {

namespace {

// Trains on an example set from the weights of a perceptron file and records the run as an HTML
// page. The inputs are loaded and the grid is checked first, then the training runs with a monitor
// that prints nothing and answers true to both calls. Its result and the facts gathered around it
// go together into the page, and the saved message is printed only after the file is written.
class Silent : public EpochMonitor {
 public:
  bool working(std::int64_t, std::int64_t) override { return true; }
  bool epochDone(const EpochFigures&) override { return true; }
};

// Local time to the minute, such as 2024-03-05 14:07. That is 16 characters and a NUL, well within
// the buffer.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace

int reportCommandLine(const BatchOptions& options, std::FILE* out, std::string_view version) {
  if (options.arguments.size() != 2)
    throw UsageError(messages::batchWrongArgumentCount(options.command));
  if (options.out.empty()) throw UsageError(messages::batchNeedsOutFile(options.command));
  const auto start = loadPerceptronFile(options.arguments[0]);
  const std::string& dataPath = options.arguments[1];
  const ExampleSet set = readSetFile(dataPath, options.targetColumns);
  ExampleSet testSet;
  if (!options.testFile.empty())
    testSet = readTestSetFile(options.testFile, options.targetColumns, set);

  // The perceptron's own parameters, with the function and synapses of the command line.
  NeuronRule rule = options.rule;
  rule.delay = start->Delay;
  rule.slope = start->Slope;
  rule.learningRate = start->LearningRate;
  rule.accuracy = start->Accuracy;
  // The starting weights are fitted to the layer the set calls for, and that size depends on
  // whether the bias axon is in use. The grid check below must use the same size.
  const std::vector<double> weights =
      startingWeights(*start, layerSizeFor(set, options.epochs.biasAxon));
  // A grid asked for must fit the set's inputs, before the training is spent.
  if (options.grid)
    if (const auto mismatch =
            inputGridMismatch(*options.grid, layerSizeFor(set, options.epochs.biasAxon).axonCount))
      throw CountError(messages::batchGridDoesNotFit(shownName(dataPath), *mismatch));
  Silent monitor;
  // The pointer tells a separate test file from none. Without one, testSet is merely empty and
  // must not be passed as if it had been asked for.
  const SetTrainingResult result = trainOnSet(set, options.testFile.empty() ? nullptr : &testSet,
                                              rule, options.epochs, weights, monitor);

  TrainingReportFacts facts;
  facts.student = options.student;
  facts.date = today();
  facts.programVersion = std::string(version);
  // Only the last part of the path is recorded, so data/iris.csv appears as iris.csv.
  facts.setFile = std::filesystem::path(dataPath).filename().string();
  facts.setExamples = set.size();
  facts.setInputs = set.inputCount;
  facts.setClasses = set.targetCount;
  facts.perceptronName = start->PerceptronName;
  // This is the merged rule the training used, not the one from the command line, so the page
  // shows the parameters actually applied.
  facts.rule = rule;
  facts.options = options.epochs;
  facts.separateTestSet = !options.testFile.empty();
  facts.classNames = set.classNames;
  facts.grid = options.grid;
  replaceFile(options.out, trainingReportHtml(facts, result));
  const std::string saved = messages::reportSaved(options.out);
  writeLine(out, saved);
  return kExitDone;
}

}  // namespace perceptron::batch
