// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A weight matrix in NumPy's .npy format: written as version 1.0, float64, little-endian, C order,
// shape (N, M); read from every header form NumPy writes for a matrix of floats (versions 1.0,
// 2.0 and 3.0, either byte order, float32 widened, Fortran order).

#include <string>
#include <string_view>

#include "core/set_evaluation.h"

namespace perceptron {

std::string npyBytes(const LayerWeights& weights);
// The same written to `path`, replacing it atomically; FileError when it cannot be created.
void saveNpyFile(const std::string& path, const WeightRows& rows);

// ConversionError "Файл <file> не прочитан как .npy: <reason>" for a header or data that is not
// such a matrix, or that holds NaN or an infinity; CountError for more than 1000 rows or columns.
// `file` is the name the messages show.
LayerWeights readNpyBytes(std::string_view bytes, std::string_view file);
// The same from a file, read as readWholeFile reads it, with its failures (FileError).
LayerWeights readNpyFile(const std::string& path, std::string_view file);

}  // namespace perceptron
