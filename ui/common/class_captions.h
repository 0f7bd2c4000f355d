// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the windows call the classes of a set: by their names when the set names them, or by
// their numbers from 0 ("класс 3" where a caption stands alone).

#include <QString>

#include <string>
#include <vector>

// The name, or the number alone: a column of the matrix, a bar, an answer in quotes.
QString className(const std::vector<std::string>& names, int k);
// The name, or "класс k": a row of the matrix, a neuron's picture, a legend.
QString classCaption(const std::vector<std::string>& names, int k);
