// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The results of perceptron-batch for machines.

#include <string>
#include <string_view>

#include "core/epoch_training.h"
#include "core/set_evaluation.h"

namespace perceptron::batch {

// A JSON string of UTF-8 text, its quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view text);
// With names, each class's entry gives its name beside its number.
std::string evaluationJson(const SetEvaluation& evaluation);
std::string trainingJson(const SetTrainingResult& result);

}  // namespace perceptron::batch
