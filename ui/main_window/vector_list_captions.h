// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The captions over the four vector lists, as their column heads show them; a message about a
// list names it by the same word.

#include <QString>

#include "ui/dialogs/vector_buffer_choice.h"

inline QString vectorListCaption(VectorKind kind) {
  switch (kind) {
    case VectorKind::Input:
      return QStringLiteral("Input");
    case VectorKind::Output:
      return QStringLiteral("Output");
    case VectorKind::Result:
      return QStringLiteral("Result");
    case VectorKind::Transposed:
      return QStringLiteral("Tran");
    case VectorKind::None:
      break;
  }
  return {};
}

// The column heads: each word stands over its list in the window's font.
inline QString vectorListHeads() {
  return QStringLiteral("%1                   %2                %3                  %4 | (O/R)%")
      .arg(vectorListCaption(VectorKind::Input), vectorListCaption(VectorKind::Output),
           vectorListCaption(VectorKind::Result), vectorListCaption(VectorKind::Transposed));
}
