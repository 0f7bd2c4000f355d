// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// perceptron-batch export and import: the weights of a .prc file out as .csv, .npy or a Python
// script, and a matrix of weights in as a new .prc file. Exit codes as batch_commands.h.

#include <cstdio>

#include "batch/batch_options.h"

namespace perceptron::batch {

int exportCommandLine(const BatchOptions& options, std::FILE* out);
int importCommandLine(const BatchOptions& options, std::FILE* out);

}  // namespace perceptron::batch
