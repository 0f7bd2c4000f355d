// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// perceptron-batch grade: every perceptron of a list of files or a folder evaluated on the
// teacher's test set, one row each, sorted by file name. Exit code 0 when all were graded and
// passed, 3 when one is below --min-accuracy, 1 when one could not be read or does not fit.

#include <cstdio>

#include "batch/batch_options.h"

namespace perceptron::batch {

int gradeCommandLine(const BatchOptions& options, std::FILE* out);

}  // namespace perceptron::batch
