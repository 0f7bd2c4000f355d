// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace perceptron {
namespace {

// Several rejected cases sit just past an accepted one. F4 8F BF BF is U+10FFFF, the last code
// point, and F4 90 80 80 would be the next. C0 AF would decode to 2F, a slash, but UTF-8 allows
// only the shortest form.
TEST(Utf8ValidityTest, AcceptsWellFormedTextOnly) {
  const struct Case {
    const char* name;
    std::string text;
    bool valid;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "Ormak-001", true},
      {"Cyrillic", "Перцептрон", true},
      {"three-byte euro sign", "\xE2\x82\xAC", true},
      {"four-byte emoji", "\xF0\x9F\x98\x80", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"Windows-1251 Cyrillic", "\xCF\xE5\xF0\xF6", false},
      {"lone continuation byte", "\x80", false},
      {"cut two-byte sequence", "a\xD0", false},
      {"cut three-byte sequence", "\xE2\x82", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte zero", "\xE0\x80\x80", false},
      {"surrogate half", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"byte FF", "\xFF", false},
      {"lead byte then ASCII",
       "\xD0"
       "a",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isValidUtf8(c.text), c.valid);
  }
}

// The letters from C0 to FF lie at a fixed distance from Unicode: C0 + 350 is 410 and FF + 350 is
// 44F, all in hex. The other cases need a table. The expected texts are literals, so this source
// must stay in UTF-8.
TEST(Windows1251Test, ConvertsEveryKindOfByte) {
  const struct Case {
    const char* name;
    std::string windows1251;
    std::string utf8;
  } cases[] = {
      {"ASCII unchanged", "Net 7-b", "Net 7-b"},
      {"capital A to capital YA", "\xC0\xDF", "АЯ"},
      {"small a to small ya", "\xE0\xFF", "ая"},
      {"YO and yo", "\xA8\xB8", "Ёё"},
      {"Ukrainian letters", "\xAA\xBA\xAF\xBF\xB2\xB3\xA5\xB4", "ЄєЇїІіҐґ"},
      {"Serbian letters", "\x80\x90\x8A\x9A", "ЂђЉљ"},
      {"punctuation", "\x85\x96\x97\xAB\xBB\xB9", "…–—«»№"},
      {"euro and trade mark", "\x88\x99", "€™"},
      {"no-break space and degree", "\xA0\xB0", "\xC2\xA0°"},
      {"unassigned 0x98 kept as a control", "\x98", "\xC2\x98"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(windows1251ToUtf8(c.windows1251), c.utf8);
  }
}

TEST(FileTextTest, KeepsUtf8AndConvertsTheRest) {
  EXPECT_EQ(utf8FromFileText("Сеть №1"), "Сеть №1");
  // D1 opens a two-byte sequence but E5 cannot continue it, so the text is not UTF-8 and is
  // converted. The literal is split because a hex escape takes in all hex digits after it, and B9
  // would run on into the 1.
  EXPECT_EQ(utf8FromFileText("\xD1\xE5\xF2\xFC \xB9"
                             "1"),
            "Сеть №1");
  EXPECT_EQ(utf8FromFileText(""), "");
}

}  // namespace
}  // namespace perceptron
