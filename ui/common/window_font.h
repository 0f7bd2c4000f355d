// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The windows' font: "MS Sans Serif" 8 pt where it exists, a narrow sans serif otherwise, so
// the captions fit the designed control sizes.
QFont designFont();

// The blue short name "Ormak-1" beside the program's icon, in Times New Roman.
QFont shortNameFont(int pixelSize);

// The short name's font at its designed size, or smaller until `text` fits `width` pixels.
QFont shortNameFontFitting(const QString& text, int designPixelSize, int width);
