// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three commands of perceptron-batch. Each returns the exit code; results go to `out`,
// messages to `err`. Failures of the core and storage arrive as their exceptions.

#include <cstdio>

#include "batch/batch_options.h"

namespace perceptron::batch {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitBelowAccuracy = 3;

int trainCommandLine(const BatchOptions& options, std::FILE* out, std::FILE* err);
int evaluateCommandLine(const BatchOptions& options, std::FILE* out);
int computeCommandLine(const BatchOptions& options, std::FILE* out);

}  // namespace perceptron::batch
