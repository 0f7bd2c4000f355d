// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalogue of the program's texts: every text has a key, its Russian and its English, and
// names its arguments {1}, {2}, … in both. The text is taken in the language chosen at start
// when it is made.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"

namespace perceptron::catalogue {

enum class Key : int {
#define PERCEPTRON_MESSAGE(key, russian, english) key,
#include "core/message_rows.inc"
#undef PERCEPTRON_MESSAGE
};

struct Row {
  std::string_view key;
  std::string_view russian;
  std::string_view english;
};

// Every row, in the order of the keys.
std::span<const Row> rows();

std::string_view text(Key key, Language language);
// The text in the chosen language.
std::string_view text(Key key);

// `pattern` with {1}, {2}, … replaced by the arguments; an argument is never scanned again.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);
// The text of `key` in the chosen language, filled.
std::string fill(Key key, std::initializer_list<std::string_view> arguments);

// Which of the three Russian words follows a count given as its decimal text ("одну эпоху",
// "две эпохи", "пять эпох"): 0, 1 or 2, by the last two digits.
int russianCountForm(std::string_view count);
// The word after `count` in the chosen language: English has the first for 1 and the last for
// every other count.
std::string_view countedForm(std::string_view count, Key one, Key few, Key many);

// What is wrong with a table of texts, one sentence a fault: an English text missing, a
// Cyrillic letter in an English text, placeholders that differ between the two languages.
std::vector<std::string> rowFaults(std::span<const Row> table);

// A text without arguments, standing where a fixed text stood: it reads as the chosen
// language's text wherever a std::string_view is taken.
struct Phrase {
  Key key;

  std::string_view view() const { return text(key); }
  operator std::string_view() const { return view(); }
  const char* data() const { return view().data(); }
  std::size_t size() const { return view().size(); }
  bool empty() const { return view().empty(); }
  friend bool operator==(Phrase phrase, std::string_view other) { return phrase.view() == other; }
};

}  // namespace perceptron::catalogue
