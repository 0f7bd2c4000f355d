// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// perceptron-batch report: a training on a set, started from a perceptron file's weights and
// parameters as the editor starts from its perceptron, recorded as one HTML file.

#include <cstdio>
#include <string_view>

#include "batch/batch_options.h"

namespace perceptron::batch {

int reportCommandLine(const BatchOptions& options, std::FILE* out, std::string_view version);

}  // namespace perceptron::batch
