// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_json.h"

#include <cstdio>

#include "core/number_text.h"

namespace perceptron::batch {

namespace {

// General number text with a full stop is valid JSON for every finite double.
std::string number(double value) { return generalText(value); }
std::string count(std::size_t value) { return std::to_string(value); }

// A missing figure is written as null, so its key is present in each class's entry and readers
// need not test for it.
std::string optionalNumber(const std::optional<double>& value) {
  return value ? number(*value) : std::string("null");
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xD0 would be negative and pass the test for
    // control characters below; unsigned, it is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// The example count and the error are always written; the accuracy, the confusion matrix and the
// classes appear only for labelled sets, so a reader must test for those keys.
std::string evaluationJson(const SetEvaluation& evaluation) {
  std::string json = "{\"examples\": " + count(evaluation.exampleCount) +
                     ", \"mse\": " + number(evaluation.meanSquaredError);
  if (evaluation.hasLabels) {
    json += ", \"correct\": " + count(evaluation.correct) +
            ", \"accuracy\": " + number(evaluation.accuracy()) + ", \"confusion\": [";
    const ConfusionMatrix& confusion = evaluation.confusion;
    for (int actual = 0; actual < confusion.classCount; ++actual) {
      // Rows are actual classes and columns predicted ones: [[5, 1], [0, 4]] says that one example
      // of class 0 was taken for class 1.
      json += actual == 0 ? "[" : ", [";
      for (int predicted = 0; predicted < confusion.classCount; ++predicted) {
        if (predicted > 0) json += ", ";
        json += std::to_string(confusion.at(actual, predicted));
      }
      json += "]";
    }
    json += "], \"classes\": [";
    const std::vector<ClassFigures> figures = classFigures(confusion);
    // The position in the figures is the class number, the same index as in the matrix.
    for (std::size_t c = 0; c < figures.size(); ++c) {
      if (c > 0) json += ", ";
      json += "{\"class\": " + count(c);
      if (!evaluation.classNames.empty())
        json +=
            ", \"name\": " + jsonString(classNameOf(evaluation.classNames, static_cast<int>(c)));
      json += ", \"precision\": " + optionalNumber(figures[c].precision) +
              ", \"recall\": " + optionalNumber(figures[c].recall) + "}";
    }
    json += "]";
  }
  return json + "}";
}

// Nests evaluationJson's objects for the training and test parts, so a key added there shows up in
// both places.
std::string trainingJson(const SetTrainingResult& result) {
  std::string json = "{\"neurons\": " + std::to_string(result.layer.neuronCount) +
                     ", \"axons\": " + std::to_string(result.layer.axonCount) +
                     ", \"stopped_early\": " + (result.stoppedEarly ? "true" : "false") +
                     ", \"epochs\": [";
  for (std::size_t k = 0; k < result.epochs.size(); ++k) {
    const EpochFigures& e = result.epochs[k];
    if (k > 0) json += ", ";
    json +=
        "{\"epoch\": " + std::to_string(e.epoch) + ", \"training_mse\": " + number(e.trainingError);
    if (e.hasLabels) json += ", \"training_accuracy\": " + number(e.trainingAccuracy);
    // Test figures need a test part, and the test accuracy needs labels too, so an epoch's entry
    // has between two and five keys.
    if (e.hasTest) {
      json += ", \"test_mse\": " + number(e.testError);
      if (e.hasLabels) json += ", \"test_accuracy\": " + number(e.testAccuracy);
    }
    json += "}";
  }
  json += "], \"training\": " + evaluationJson(result.training);
  // Without a test part the key is absent, not null.
  if (result.hasTest()) json += ", \"test\": " + evaluationJson(result.test);
  return json + "}";
}

}  // namespace perceptron::batch
