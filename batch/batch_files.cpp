// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_files.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "storage/example_file.h"
#include "storage/line_file.h"
#include "storage/perceptron_text.h"

namespace perceptron::batch {

namespace {

// The perceptron's lines 6 and 7 hold its counts, whole numbers.
constexpr int kFirstCountLine = 6;
// Both bounds are inclusive and count from 1, like the failed line they are compared with in
// whyLineFailed.
constexpr int kLastCountLine = 7;

// The reason the editor's message gives after "<prefix>: ", or nullopt when the message is
// another one, already the program's own.
std::optional<std::string> reasonAfter(const std::string& message, const std::string& prefix) {
  // An empty reason is still a match; it differs from nullopt, which tells the caller to leave the
  // message alone.
  if (message == prefix) return std::string();
  // The 2 skips the colon and the space: prefix "P" and message "P: denied" give "denied".
  if (message.starts_with(prefix + ": ")) return message.substr(prefix.size() + 2);
  return std::nullopt;
}

// Recognises the storage's message by composing the same prefix for this path and comparing. A
// message that does not match leaves with its own text. Being noreturn, it lets the callers end in
// a catch block without returning a value.
[[noreturn]] void rethrowRead(const FileError& error, const std::string& path) {
  if (const auto reason = reasonAfter(error.message(), messages::cannotOpenFile(path)))
    throw FileError(messages::batchCannotRead(path, *reason));
  throw error;
}

// Why a perceptron's line did not read, from the error its reading gave.
std::string whyLineFailed(const PerceptronError& error, const LineBuffer& lines, int line) {
  if (line > lines.size()) return std::string(messages::kBatchFileEndsEarly);
  if (dynamic_cast<const CountError*>(&error) != nullptr) return error.message();
  const std::string_view text = lines[line - 1];
  if (dynamic_cast<const FloatingPointError*>(&error) != nullptr)
    return messages::batchLineOutOfRange(text);
  return line >= kFirstCountLine && line <= kLastCountLine ? messages::batchLineNotInteger(text)
                                                           : messages::batchLineNotNumber(text);
}

}  // namespace

// "data/xor.csv" becomes "xor.csv"; a path ending in a slash gives an empty name.
std::string shownName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

LineBuffer loadInputFile(const std::string& path) {
  try {
    return loadLineFile(path);
  } catch (const FileError& error) {
    rethrowRead(error, path);
  }
}

std::unique_ptr<PerceptronState> loadPerceptronFile(const std::string& path) {
  const LineBuffer lines = loadInputFile(path);
  // Passed to parsePerceptronLines, which reports through it the line, counted from 1, that did
  // not read.
  int failedLine = 0;
  try {
    auto state = std::make_unique<PerceptronState>();
    storePerceptron(parsePerceptronLines(lines, kAllCores, failedLine), *state);
    return state;
  } catch (const PerceptronError& error) {
    // No line is to blame, so the exception goes on unchanged; a bare throw keeps its exact type.
    if (failedLine == 0) throw;
    throw ConversionError(messages::batchPerceptronUnreadable(
        shownName(path), integerText(failedLine), whyLineFailed(error, lines, failedLine)));
  }
}

ExampleSet readSetFile(const std::string& path, int targetColumns) {
  try {
    return readExampleFile(path, targetColumns);
  } catch (const FileError& error) {
    rethrowRead(error, path);
  }
}

ExampleSet readTestSetFile(const std::string& path, int targetColumns, const ExampleSet& training) {
  ExampleSet test = readSetFile(path, targetColumns);
  // Runs after the file is read, and takes the file's short name for its error messages.
  takeClassesOf(training, test, shownName(path));
  return test;
}

// The counterpart of rethrowRead for output files, matching the prefix for a file that cannot be
// created.
[[noreturn]] void rethrowWrite(const FileError& error, const std::string& path) {
  if (const auto reason = reasonAfter(error.message(), messages::cannotCreateFile(path)))
    throw FileError(messages::batchCannotWrite(path, *reason));
  throw error;
}

void savePerceptronFile(const std::string& path, const PerceptronState& state) {
  try {
    // Composing the lines happens inside the try as well, but only a FileError is reworded; other
    // exceptions pass through.
    saveLineFile(path, composePerceptronLines(state));
  } catch (const FileError& error) {
    rethrowWrite(error, path);
  }
}

LayerWeights importWeightsFile(const std::string& path) {
  try {
    return importWeights(path);
  } catch (const FileError& error) {
    rethrowRead(error, path);
  }
}

void exportWeightsFile(const PerceptronState& state, const NeuronRule& rule,
                       const std::string& path) {
  try {
    exportWeights(state, rule, path);
  } catch (const FileError& error) {
    rethrowWrite(error, path);
  }
}

}  // namespace perceptron::batch
