// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a number that does not parse stands, said in one sentence after the reader's message,
// which stays first and word for word as it is: files, scripts and people rely on it.

#include <string>
#include <string_view>

#include "core/errors.h"

namespace perceptron {

// "<message>. <place>." with the error box's full stop rule, then `hint` (a whole sentence) when
// there is one.
std::string withPlace(std::string_view message, std::string_view place, std::string_view hint = {});

// "Дробную часть пишите через запятую: 0,5." (or "через точку" under a full stop) when `text`
// would have been a number with the other decimal separator; empty otherwise.
std::string_view separatorHint(std::string_view text);

// The sentence for a vector list's line: the list by its caption and the line, or, past the
// last number, how many numbers the list holds and how many the command reads. `biasAxon`
// when the perceptron's last axon is the bias input of a set training, which takes 1.
std::string listLinePlace(const ListLineError::Place& place, std::string_view caption,
                          bool biasAxon);
std::string listLineMessage(const ListLineError& error, std::string_view caption, bool biasAxon);

// A field's text `text` that `error` refused, with the field's caption; `fraction` for a
// field of real numbers, which gets the separator's hint.
std::string fieldMessage(const ConversionError& error, std::string_view caption,
                         std::string_view text, bool fraction);

}  // namespace perceptron
