// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/text_encoding.h"

#include <array>
#include <cstdint>

namespace perceptron {
namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order. 0x98 has no
// character and is kept as the C1 control U+0098, as Windows itself does.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

char32_t windows1251CodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kUpperHalf[byte - 0x80];
}

// Writes at most three bytes, so the code must stay below U+10000. The Windows-1251 mapping keeps
// to that, its largest value being U+2122. U+0410, for instance, becomes 0xD0 0x90: the upper bits
// go into the lead byte and the low six into the continuation byte.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool isValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    char32_t code = 0;
    // The lowest code point that needs this sequence length; a smaller decoded value means an
    // overlong form.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
      return false;
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end of the text
    // is rejected without reading past it.
    if (size - i < static_cast<std::size_t>(length)) return false;
    for (int k = 1; k < length; ++k) {
      if (!isContinuation(bytes[i + k])) return false;
      code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    // The bit patterns alone would admit 0xC0 0x80, which decodes to 0, below the 0x80 a two-byte
    // form must reach.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string windows1251ToUtf8(std::string_view text) {
  std::string out;
  // Two bytes suffice for a Cyrillic letter; text with many three-byte characters still fits,
  // because the string grows when needed.
  out.reserve(text.size() * 2);
  for (const char c : text) appendUtf8(out, windows1251CodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8FromFileText(std::string_view text) {
  if (isValidUtf8(text)) return std::string(text);
  return windows1251ToUtf8(text);
}

}  // namespace perceptron
