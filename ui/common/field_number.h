// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number in a field, read as numberFromText and integerFromText read it. A text that is
// not one stops with the reader's message, word for word, and a sentence that names the field
// by the caption the user sees beside it (and, for a real number, the separator to use).

#include <QString>

#include <cstdint>

class QWidget;
class QLineEdit;

double numberFromField(const QLineEdit& field);
std::int32_t integerFromField(const QLineEdit& field);

// The caption of the label that leads to `field`, without its mnemonic; the field's accessible
// name where no label leads to it (as under a caption that stands over several controls).
QString fieldCaption(const QWidget& field);
