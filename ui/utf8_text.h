// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core speaks UTF-8; Qt speaks QString. Every crossing between the two goes through here.

#include <QString>

#include <string>
#include <string_view>

inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8(const QString& text) { return text.toStdString(); }
