// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The results of perceptron-batch for machines.

#include <string>

#include "core/epoch_training.h"
#include "core/set_evaluation.h"

namespace perceptron::batch {

std::string evaluationJson(const SetEvaluation& evaluation);
std::string trainingJson(const SetTrainingResult& result);

}  // namespace perceptron::batch
