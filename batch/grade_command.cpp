// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/grade_command.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/batch_files.h"
#include "batch/batch_json.h"
#include "batch/batch_output.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "core/set_evaluation.h"
#include "storage/atomic_file_writer.h"
#include "storage/example_file.h"
#include "storage/line_file.h"
#include "storage/perceptron_text.h"

namespace perceptron::batch {

namespace {

// Evaluates a list of perceptron files on one example set and writes the outcome as a
// tab-separated table, CSV or JSON. The arguments are expanded into a sorted list of paths, each
// path becomes one row, and the chosen writer formats all rows at once. A file that fails does not
// stop the others: its message goes into the row's error, and a non-empty error is what the
// writers and the exit code take as not graded. Columns of such a row stay blank or null.
struct GradeRow {
  std::string path;  // as given, or the folder joined with the file's name
  std::string name;
  int neurons = 0;
  int axons = 0;
  double accuracy = 0;
  bool passed = false;
  std::string error;  // empty when the perceptron was graded
};

bool hasPrcExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".prc";
}

// A folder stands for its .prc files; a file named on the command line is graded whatever its
// name, so that a wrong file gets its row and message.
std::vector<std::string> filesToGrade(const std::vector<std::string>& arguments) {
  std::vector<std::string> files;
  for (const std::string& argument : arguments) {
    std::error_code error;
    // A path that does not exist is no directory either, so it is kept as a file and its failure
    // to load shows up in its own row.
    if (!std::filesystem::is_directory(argument, error)) {
      files.push_back(argument);
      continue;
    }
    // The list may already hold files of earlier arguments, so an empty folder is recognised by
    // the size not having grown.
    std::size_t before = files.size();
    for (const auto& entry : std::filesystem::directory_iterator(argument, error)) {
      std::error_code kind;
      if (!entry.is_directory(kind) && hasPrcExtension(entry.path()))
        files.push_back(entry.path().string());
    }
    // A folder that cannot be opened gives an iterator already at its end, so the loop adds
    // nothing. This test must come before the count, or such a folder would be reported as empty.
    if (error)
      throw FileError(messages::withReason(messages::cannotOpenFile(argument),
                                           messages::systemReason(error.value())));
    if (files.size() == before) throw FileError(messages::gradeFolderEmpty(argument));
  }
  // Sorting comes first because unique drops only neighbouring duplicates. Paths are compared as
  // text: a.prc named twice gives one row, while a.prc and ./a.prc give two.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

GradeRow gradeOne(const std::string& path, const ExampleSet& set, const BatchOptions& options) {
  GradeRow row;
  row.path = path;
  try {
    const auto state = loadPerceptronFile(path);
    row.name = state->PerceptronName;
    row.neurons = state->NeuronCount;
    row.axons = state->AxonCount;
    // The function and whatever else the rule holds come from the command line; the four
    // parameters below are the perceptron's own, so each file is graded with the values it was
    // saved with.
    NeuronRule rule = options.rule;
    rule.delay = state->Delay;
    rule.slope = state->Slope;
    rule.learningRate = state->LearningRate;
    rule.accuracy = state->Accuracy;
    const SetEvaluation evaluation = evaluatePerceptron(*state, rule, set, options.epochs.threads);
    row.accuracy = evaluation.accuracy();
    // Without a minimum every graded perceptron passes. The bound is inclusive: an accuracy of
    // 0.75 passes a minimum of 0.75.
    row.passed = !options.minAccuracy || row.accuracy >= *options.minAccuracy;
  } catch (const PerceptronError& error) {
    // The name and sizes may already be filled in when the evaluation fails, so the writers must
    // look at the error before using them. The verdict keeps its initial false.
    row.error = error.message();
  } catch (const std::bad_alloc&) {
    row.error = std::string(messages::kOutOfMemory);
  }
  return row;
}

std::string sizeText(const GradeRow& row) {
  return integerText(row.neurons) + "x" + integerText(row.axons);
}

// One line per row under the heads, with the path, name, size, accuracy, verdict and error
// separated by tabs. An ungraded row keeps all its tabs, so its columns stay aligned with the
// others.
std::string tableText(const std::vector<GradeRow>& rows) {
  std::string text(messages::kGradeHeads);
  text += '\n';
  for (const GradeRow& row : rows) {
    const bool graded = row.error.empty();
    text += row.path + '\t' + (graded ? row.name : std::string()) + '\t' +
            (graded ? sizeText(row) : std::string()) + '\t' +
            (graded ? percentText(row.accuracy) : std::string(messages::kNoValue)) + '\t' +
            std::string(graded && row.passed ? messages::kGradePassed : messages::kGradeFailed) +
            '\t' + row.error + '\n';
  }
  return text;
}

// A field in quotes when it holds a comma, a quote or a line end; quotes doubled.
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string shareText(double share) {
  // The text is cut at the returned length, so it does not depend on a terminating NUL in the
  // buffer.
  char text[kShortestTextRoom];
  return std::string(text, writeShortestText(text, share));
}

std::string csvText(const std::vector<GradeRow>& rows) {
  std::string text = "file,name,neurons,axons,accuracy,passed,error\n";
  for (const GradeRow& row : rows) {
    const bool graded = row.error.empty();
    // For an ungraded row two commas stand for three empty fields, neurons, axons and accuracy, so
    // the line still has the seven fields of the header.
    text += csvField(row.path) + ',' + csvField(graded ? row.name : std::string()) + ',' +
            (graded ? integerText(row.neurons) + ',' + integerText(row.axons) + ',' +
                          shareText(row.accuracy)
                    : std::string(",,")) +
            ',' + (graded && row.passed ? "1" : "0") + ',' + csvField(row.error) + '\n';
  }
  return text;
}

std::string jsonText(const std::vector<GradeRow>& rows) {
  std::string json = "[";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const GradeRow& row = rows[k];
    const bool graded = row.error.empty();
    if (k != 0) json += ", ";
    json += "{\"file\": " + jsonString(row.path);
    if (graded) {
      json += ", \"name\": " + jsonString(row.name) + ", \"neurons\": " + integerText(row.neurons) +
              ", \"axons\": " + integerText(row.axons) +
              ", \"accuracy\": " + shareText(row.accuracy) +
              ", \"passed\": " + (row.passed ? "true" : "false") + ", \"error\": null}";
    } else {
      json +=
          ", \"name\": null, \"neurons\": null, \"axons\": null, \"accuracy\": null, "
          "\"passed\": false, \"error\": " +
          jsonString(row.error) + "}";
    }
  }
  return json + "]";
}

}  // namespace

int gradeCommandLine(const BatchOptions& options, std::FILE* out) {
  if (options.set.empty()) throw UsageError(std::string(messages::kBatchGradeNeedsSet));
  if (options.arguments.empty()) throw UsageError(std::string(messages::kBatchGradeNoFiles));
  if (options.json && !options.csvOut.empty())
    throw UsageError(std::string(messages::kBatchGradeCsvOrJson));
  const ExampleSet set = readSetFile(options.set, options.targetColumns);
  std::vector<GradeRow> rows;
  for (const std::string& file : filesToGrade(options.arguments))
    rows.push_back(gradeOne(file, set, options));

  // An ungraded row also has passed false and so counts in both tests. That is why unreadable is
  // checked first at the end: one broken file gives the failure code even when others are merely
  // below the minimum.
  const bool unreadable =
      std::any_of(rows.begin(), rows.end(), [](const GradeRow& r) { return !r.error.empty(); });
  const bool below =
      std::any_of(rows.begin(), rows.end(), [](const GradeRow& r) { return !r.passed; });
  std::string text;
  if (options.json) {
    text = jsonText(rows) + '\n';
  } else {
    text = tableText(rows);
    // The CSV file is written before anything is printed; if that throws, no table appears.
    if (!options.csvOut.empty()) replaceFile(options.csvOut, csvText(rows));
  }
  writeText(out, text);
  if (unreadable) return kExitFailed;
  return below ? kExitBelowAccuracy : kExitDone;
}

}  // namespace perceptron::batch
