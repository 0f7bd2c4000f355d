// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core speaks UTF-8; Qt speaks QString. Every crossing between the two goes through here.

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Appends UTF-8 text; the ASCII of number lines needs no conversion and no string of its own.
inline void appendUtf8(QString& to, std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      to += fromUtf8(text);
      return;
    }
  }
  to += QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
}

// ASCII, which every number is, is copied as it stands, without the encoder's own buffer.
inline std::string utf8(QStringView text) {
  std::string ascii(static_cast<std::size_t>(text.size()), '\0');
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit >= 0x80) return text.toString().toStdString();
    ascii[static_cast<std::size_t>(i)] = static_cast<char>(unit);
  }
  return ascii;
}
