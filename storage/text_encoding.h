// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The name line of a perceptron file is UTF-8 when this program wrote it, but files made on
// older Russian systems hold it in Windows-1251.

#include <string>
#include <string_view>

namespace perceptron {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

std::string windows1251ToUtf8(std::string_view text);

// Valid UTF-8 stays as it is; any other text is taken as Windows-1251.
std::string utf8FromFileText(std::string_view text);

}  // namespace perceptron
