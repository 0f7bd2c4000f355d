// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_commands.h"

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "batch/batch_files.h"
#include "batch/batch_json.h"
#include "batch/batch_output.h"
#include "batch/terminal_progress.h"
#include "core/epoch_training.h"
#include "core/errors.h"
#include "core/forward_pass.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "core/rate_trial.h"
#include "core/set_evaluation.h"
#include "core/set_training_report.h"

namespace perceptron::batch {

namespace {

// Carries out training, evaluation and computation for the command line: each command checks its
// argument count, reads its files, calls the core, writes the results and returns an exit code.
// Core calls that do arithmetic go through aboutFiles, so that their failures name the files
// concerned. Small adapter classes give the core the lists, selections and progress interfaces it
// expects. Usage and file errors are not handled here but pass on to the caller.
void expectArguments(const BatchOptions& options, std::size_t count) {
  if (options.arguments.size() != count)
    throw UsageError(messages::batchWrongArgumentCount(options.command));
}

// InvalidOperation leaves the switch and shares the final return, which also covers a value
// outside the enumeration, so a text is returned in every case.
std::string_view faultText(FloatingPointFault fault) {
  switch (fault) {
    case FloatingPointFault::Overflow:
      return messages::kBatchOverflow;
    case FloatingPointFault::DivisionByZero:
      return messages::kBatchDivisionByZero;
    case FloatingPointFault::InvalidOperation:
      break;
  }
  return messages::kBatchInvalidOperation;
}

// Runs `work`, telling a failure of the core's arithmetic with the file it was on, and a count
// the core refused with the files it is about.
template <class Work>
auto aboutFiles(Work work, const std::string& files,
                const std::function<std::string(const FloatingPointError&)>& arithmetic) {
  // An exception thrown inside one handler is not caught by its sibling, so the errors built below
  // leave this function without being wrapped twice. The arithmetic callback runs only on failure.
  try {
    return work();
  } catch (const FloatingPointError& error) {
    throw ConversionError(arithmetic(error));
  } catch (const CountError& error) {
    throw CountError(messages::batchAboutFiles(error.message(), files));
  }
}

// The file's T and alpha with the function and the synapses of the command line.
NeuronRule ruleOf(const PerceptronState& state, const BatchOptions& options) {
  // Starts from the command line's rule to keep its function and synapse choice; the four numbers
  // are then overwritten by the file's, whatever the line gave for them.
  NeuronRule rule = options.rule;
  rule.delay = state.Delay;
  rule.slope = state.Slope;
  rule.learningRate = state.LearningRate;
  rule.accuracy = state.Accuracy;
  return rule;
}

// Lets forwardPass, which works on text lists, read its input from memory and leave its output
// there.
class LineList : public TextList {
 public:
  int lineCount() const override { return lines_.size(); }
  std::string line(int index) const override {
    // An index outside the list gives empty text instead of reading past the buffer.
    return index >= 0 && index < lines_.size() ? std::string(lines_[index]) : std::string();
  }
  void clear() override { lines_.clear(); }
  void append(std::string_view text) override { lines_.append(text); }
  LineBuffer lines() const override { return lines_; }
  void setLines(LineBuffer lines) override { lines_ = std::move(lines); }

 private:
  LineBuffer lines_;
};

// Answers the core's questions about selections from a rule fixed at construction. It keeps its
// own copy, so the temporary returned by ruleOf may be passed in.
class FixedSelections : public Selections {
 public:
  explicit FixedSelections(const NeuronRule& rule) : rule_(rule) {}
  SFunction sFunction() const override { return rule_.sFunction; }
  int dependencyKind() const override { return -1; }
  bool nonlinearSynapses() const override { return rule_.nonlinearSynapses; }

 private:
  NeuronRule rule_;
};

// forwardPass needs a progress sink; this one drops every position it is given.
class NoProgress : public ProgressSink {
 public:
  void setPosition(int) override {}
};

// The trial of smaller rates runs to its end: the command line has no cancel.
class WholeTrial : public RateTrialMonitor {
 public:
  void rateStarted(double, int, int) override {}
  bool working(std::int64_t, std::int64_t) override { return true; }
};

// False when no minimum was asked for or the evaluation has no labels, so the accuracy is not
// consulted then. The comparison is strict: an accuracy equal to the minimum passes.
bool below(const BatchOptions& options, const SetEvaluation& evaluation) {
  return options.minAccuracy && evaluation.hasLabels &&
         evaluation.accuracy() < *options.minAccuracy;
}

}  // namespace

int trainCommandLine(const BatchOptions& options, std::FILE* out, std::FILE* err) {
  expectArguments(options, 1);
  // Checked before any file is read, so a forgotten output file does not surface after a long
  // training.
  if (options.out.empty()) throw UsageError(std::string(messages::kBatchNeedsOut));
  const std::string& dataPath = options.arguments[0];
  const ExampleSet set = readSetFile(dataPath, options.targetColumns);
  // Stays empty without a test file; trainOnSet is then given a null pointer instead of this empty
  // set.
  ExampleSet testSet;
  if (!options.testFile.empty())
    testSet = readTestSetFile(options.testFile, options.targetColumns, set);
  // The list used in errors that concern the files together, such as "train.csv, test.csv".
  std::string files = shownName(dataPath);
  if (!options.testFile.empty()) files += ", " + shownName(options.testFile);

  // Empty unless --from is given. The same vector goes to trainOnSet and to tryRates, so a trial
  // is given the same start as the training it examines.
  std::vector<double> start;
  if (!options.from.empty()) {
    const auto from = loadPerceptronFile(options.from);
    start = aboutFiles(
        [&] { return startingWeights(*from, layerSizeFor(set, options.epochs.biasAxon)); },
        shownName(options.from) + ", " + files,
        [&](const FloatingPointError& error) {
          return messages::batchArithmeticFailed(shownName(options.from), faultText(error.fault()));
        });
  }

  // The flag is false with --quiet, and also when err is redirected to a file or a pipe.
  TerminalProgress progress(err, !options.quiet && ::isatty(::fileno(err)) == 1,
                            options.epochs.epochs);
  const SetTrainingResult result = aboutFiles(
      [&] {
        return trainOnSet(set, options.testFile.empty() ? nullptr : &testSet, options.rule,
                          options.epochs, start, progress);
      },
      files,
      [&](const FloatingPointError&) {
        return messages::batchTrainingDiverged(shownName(dataPath), options.epochs.normaliseInputs);
      });
  progress.finish();

  auto state = std::make_unique<PerceptronState>();
  storeTrainedLayer(result.layer, options.rule, *state);
  // Without --name the data file's last part serves: "data/iris.csv" gives "iris.csv".
  state->PerceptronName = options.name.empty() ? shownName(dataPath) : options.name;
  // Saved before the trial and the report: if the trial fails, the trained perceptron is already
  // on disk, and if saving fails, nothing claims that it was saved.
  savePerceptronFile(options.out, *state);

  // Why the training part was not learned, found out before it is said.
  RateTrial trial;
  // When no trial is wanted, the report below still receives the default-constructed object.
  if (rateTrialWanted(result, options.rule)) {
    WholeTrial trialMonitor;
    trial = aboutFiles(
        [&] { return tryRates(set, options.rule, options.epochs, start, result, trialMonitor); },
        files,
        [&](const FloatingPointError&) {
          return messages::batchTrainingDiverged(shownName(dataPath),
                                                 options.epochs.normaliseInputs);
        });
  }
  const SetTrainingReport report = setTrainingReport(result, &trial, ReportReader::CommandLine);
  // With --json, out gets the JSON line alone; the explanations further down go to err, so out can
  // be parsed as it stands.
  if (options.json) {
    writeLine(out, trainingJson(result));
  } else {
    writeLine(out, messages::batchSaved(options.out, integerText(result.layer.neuronCount),
                                        integerText(result.layer.axonCount)));
    writeText(out, report.epochs);
    writeText(out, report.parts);
  }
  // This sentence comes without its full stop, unlike those in the loop below, which are written
  // unchanged.
  if (!report.learned) writeLine(err, report.notLearned + ".");
  for (const std::string* sentence :
       {&report.rateTooLarge, &report.beyondOneLayer, &report.testNotLearned})
    if (!sentence->empty()) writeLine(err, *sentence);
  // The test part decides when there is one. With a training accuracy of 0.95, a test accuracy of
  // 0.80 and a minimum of 0.90, the exit code is kExitBelowAccuracy.
  const SetEvaluation& checked = result.hasTest() ? result.test : result.training;
  return below(options, checked) ? kExitBelowAccuracy : kExitDone;
}

int evaluateCommandLine(const BatchOptions& options, std::FILE* out) {
  // The perceptron file comes first, the data file second.
  expectArguments(options, 2);
  const auto state = loadPerceptronFile(options.arguments[0]);
  const std::string& dataPath = options.arguments[1];
  const ExampleSet set = readSetFile(dataPath, options.targetColumns);
  const SetEvaluation evaluation = aboutFiles(
      [&] {
        return evaluatePerceptron(*state, ruleOf(*state, options), set, options.epochs.threads);
      },
      shownName(options.arguments[0]) + ", " + shownName(dataPath),
      [&](const FloatingPointError& error) {
        return messages::batchArithmeticFailed(shownName(dataPath), faultText(error.fault()));
      });
  if (options.json) {
    writeLine(out, evaluationJson(evaluation));
  } else {
    writeText(out, evaluationText(evaluation));
  }
  // The figures are written before this check, so a run below the minimum still shows its results.
  return below(options, evaluation) ? kExitBelowAccuracy : kExitDone;
}

int computeCommandLine(const BatchOptions& options, std::FILE* out) {
  expectArguments(options, 2);
  const auto state = loadPerceptronFile(options.arguments[0]);
  const std::string& inputPath = options.arguments[1];
  const LineBuffer lines = loadInputFile(inputPath);

  LineList input;
  for (int k = 0; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    try {
      // The value is dropped: this only tests the text, so that an error can name its line. The
      // text itself goes on to the forward pass.
      numberFromText(line, '.');
    } catch (const PerceptronError&) {
      throw ConversionError(
          messages::batchInputLineNotNumber(shownName(inputPath), integerText(k + 1), line));
    }
    input.append(line);
  }
  // One number fewer than axons: the last axon is the bias input.
  if (input.lineCount() + 1 == state->AxonCount) input.append("1");
  // With 5 axons, 4 numbers have just gained the bias and 5 are taken as given; 3 or 6 are refused
  // here.
  if (input.lineCount() != state->AxonCount)
    throw CountError(messages::batchInputCount(shownName(inputPath), integerText(input.lineCount()),
                                               integerText(state->AxonCount)));
  LineList output;
  FixedSelections selections(ruleOf(*state, options));
  NoProgress progress;
  aboutFiles([&] { forwardPass(*state, input, output, selections, progress); },
             shownName(options.arguments[0]) + ", " + shownName(inputPath),
             [&](const FloatingPointError& error) {
               return messages::batchArithmeticFailed(shownName(inputPath),
                                                      faultText(error.fault()));
             });
  // Written only after the whole pass has succeeded, so an arithmetic failure leaves no partial
  // output.
  for (int k = 0; k < output.lineCount(); ++k) writeLine(out, output.line(k));
  return kExitDone;
}

}  // namespace perceptron::batch
