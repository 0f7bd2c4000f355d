// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chart's picture leaves the program as a PNG or SVG file or through the clipboard.

#include <QString>

class AreaChart;

// Writes the chart as shown to `path`: SVG for a name ending in ".svg", PNG otherwise. The old
// file stays as it was when writing fails (FileError).
void saveChartPicture(const AreaChart& chart, const QString& path);

void copyChartPicture(const AreaChart& chart);
