// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colours the windows fix by design (the blue short name, the chart's series) kept readable on
// a dark palette: on a light background they stay exactly as designed, on a dark one they are
// lightened until text in them stands out at least 4.5 : 1.

#include <QColor>

class QLabel;

inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours as WCAG defines it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// True when text drawn on `background` would be lighter than it, as on a dark palette.
bool isDarkBackground(const QColor& background, const QColor& text);

// `design` on a light background; on a dark one the nearest lighter colour of the same hue
// with at least kReadableContrast against `background`.
QColor readableColour(const QColor& design, const QColor& background, const QColor& text);

// Shows the label's text in `design`, or its readable variant while the palette is dark.
void keepReadable(QLabel& label, const QColor& design);
