// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_place.h"

#include "core/messages.h"
#include "core/number_text.h"

namespace perceptron {

namespace {
// Builds the error texts for numbers that failed to parse: the reader's message, then where the
// number stands, then possibly a hint about the decimal separator. The two message functions
// gather these parts and withPlace joins them into sentences. A text that is empty or only spaces
// counts as blank and gets its own wording.
bool blankText(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Without the cast, the UTF-8 bytes of a Cyrillic letter would be negative where char is signed
// and get no full stop. Endings such as '!' or ')' sort below '.' and stay as they are.
void endSentence(std::string& text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
}
}  // namespace

std::string withPlace(std::string_view message, std::string_view place, std::string_view hint) {
  std::string text(message);
  if (!place.empty()) {
    endSentence(text);
    text += ' ';
    text += place;
    endSentence(text);
  }
  if (!hint.empty()) {
    endSentence(text);
    text += ' ';
    text += hint;
  }
  return text;
}

// Meant for a text already refused under the current separator: a plain 12 reads with either and
// would get the hint too.
std::string_view separatorHint(std::string_view text) {
  const bool comma = decimalSeparator() == ',';
  try {
    (void)numberFromText(text, comma ? '.' : ',');
  } catch (const PerceptronError&) {
    return {};
  }
  return comma ? messages::kFractionWithComma : messages::kFractionWithFullStop;
}

std::string listLinePlace(const ListLineError::Place& place, std::string_view caption,
                          bool biasAxon) {
  const std::string line = integerText(place.line + 1);
  const std::string numbers = integerText(place.numbers);
  const std::string needed = integerText(place.needed);
  const bool input = place.role == VectorListRole::Input;
  const auto count = [&](bool opening) {
    return input ? messages::inputNumberCount(opening, numbers, needed)
                 : messages::resultNumberCount(opening, caption, numbers, needed);
  };
  std::string sentence;
  if (place.line >= place.numbers) {
    sentence = count(true);
  } else {
    sentence = blankText(place.text) ? messages::listLineBlank(caption, line)
                                     : messages::listLineWrong(caption, line);
    if (place.numbers != place.needed) sentence += "; " + count(false);
  }
  if (input && biasAxon && place.numbers < place.needed)
    sentence += messages::biasInputLast(needed);
  return sentence;
}

std::string listLineMessage(const ListLineError& error, std::string_view caption, bool biasAxon) {
  return withPlace(error.message(), listLinePlace(error.place(), caption, biasAxon),
                   separatorHint(error.place().text));
}

std::string fieldMessage(const ConversionError& error, std::string_view caption,
                         std::string_view text, bool fraction) {
  const std::string place =
      blankText(text) ? messages::fieldBlank(caption) : messages::fieldWrong(caption);
  return withPlace(error.message(), place, fraction ? separatorHint(text) : std::string_view{});
}

}  // namespace perceptron
