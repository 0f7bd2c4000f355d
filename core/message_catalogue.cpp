// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/message_catalogue.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace perceptron::catalogue {

namespace {

// Turns a message key into finished text: the language picks a column of the key's row, and fill
// puts arguments in place of numbered marks such as {1}. A key's numeric value is its index in
// this table, so keys and rows must keep the same order. Wording that depends on a count goes
// through countedForm, which chooses among three keys. rowFaults works apart from these lookups
// and compares the two texts of each row it is given.
constexpr Row kRows[] = {
#define PERCEPTRON_MESSAGE(key, russian, english) {#key, russian, english},
#include "core/message_rows.inc"
#undef PERCEPTRON_MESSAGE
};

// The numbers of the placeholders in `text`, sorted, each as often as it stands.
std::vector<int> placeholders(std::string_view text) {
  std::vector<int> numbers;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    std::size_t end = at + 1;
    int number = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
      number = number * 10 + (text[end++] - '0');
    // Braces without digits or without a closing brace are plain text.
    if (end > at + 1 && end < text.size() && text[end] == '}') numbers.push_back(number);
  }
  // Sorting lets translations reorder their placeholders: "{2} {1}" equals "{1} {2}", but "{1}
  // {1}" differs from "{1}".
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// Letters U+0400 … U+052F: UTF-8 sequences that begin with the bytes D0 … D4.
bool holdsCyrillic(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // A plain char may be signed, which would make these bytes negative and the range test fail.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD0 && byte <= 0xD4;
  });
}

}  // namespace

std::span<const Row> rows() { return kRows; }

std::string_view text(Key key, Language language) {
  const Row& row = kRows[static_cast<std::size_t>(key)];
  return language == Language::English ? row.english : row.russian;
}

std::string_view text(Key key) { return text(key, chosenLanguage()); }

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string out;
  out.reserve(pattern.size() + 16 * arguments.size());
  std::size_t from = 0;
  for (std::size_t at = pattern.find('{'); at != std::string_view::npos;
       at = pattern.find('{', at + 1)) {
    std::size_t end = at + 1;
    std::size_t number = 0;
    while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9')
      number = number * 10 + static_cast<std::size_t>(pattern[end++] - '0');
    // Such a mark stays in the output as written, because `from` does not move: with two
    // arguments, "{3}" comes out as "{3}".
    if (end == at + 1 || end >= pattern.size() || pattern[end] != '}' || number == 0 ||
        number > arguments.size())
      continue;
    out.append(pattern.substr(from, at - from));
    out.append(arguments.begin()[number - 1]);
    from = end + 1;
    // The search resumes in the pattern after the mark, so braces inside an inserted argument are
    // never expanded.
    at = end;
  }
  out.append(pattern.substr(from));
  return out;
}

std::string fill(Key key, std::initializer_list<std::string_view> arguments) {
  return fill(text(key), arguments);
}

int russianCountForm(std::string_view count) {
  int lastTwo = 0;
  // Signs and separators are skipped, and keeping two digits prevents overflow: "1 234" leaves 34,
  // form 1.
  for (const char c : count)
    if (c >= '0' && c <= '9') lastTwo = (lastTwo * 10 + (c - '0')) % 100;
  // The teens must be tested before the last digit: 11 gives 2, though 21 gives 0.
  if (lastTwo / 10 == 1) return 2;
  if (lastTwo % 10 == 1) return 0;
  if (lastTwo % 10 >= 2 && lastTwo % 10 <= 4) return 1;
  return 2;
}

std::string_view countedForm(std::string_view count, Key one, Key few, Key many) {
  // English compares the whole text, so "21" takes `many`; `few` serves Russian only.
  if (chosenLanguage() == Language::English) return text(count == "1" ? one : many);
  const std::array<Key, 3> forms{one, few, many};
  return text(forms[static_cast<std::size_t>(russianCountForm(count))]);
}

std::vector<std::string> rowFaults(std::span<const Row> table) {
  std::vector<std::string> faults;
  for (const Row& row : table) {
    const std::string key(row.key);
    if (row.english.empty() && !row.russian.empty())
      faults.push_back(key + ": the English text is missing");
    if (holdsCyrillic(row.english)) faults.push_back(key + ": the English text holds Cyrillic");
    if (placeholders(row.russian) != placeholders(row.english))
      faults.push_back(key + ": the placeholders of the two texts differ");
  }
  return faults;
}

}  // namespace perceptron::catalogue
