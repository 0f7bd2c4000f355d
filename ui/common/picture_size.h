// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The size a drawn picture leaves the program at, as a file or through the clipboard, so that
// it is sharp in a report.

#include <QSize>

struct PictureSize {
  enum class Kind {
    Shown,   // as on the screen, at the screen's pixel ratio
    Scaled,  // as on the screen, with `factor` times its pixels in each direction
    Pixels,  // laid out afresh for `pixels`
  };
  Kind kind = Kind::Shown;
  double factor = 1;
  QSize pixels;

  // An A4 page at 300 dpi fits, and the image stays within what image readers take.
  static constexpr int kLargestSide = 4096;

  static PictureSize shown() { return {}; }
  static PictureSize scaled(double factor) { return {Kind::Scaled, factor, {}}; }
  static PictureSize inPixels(QSize pixels) { return {Kind::Pixels, 1, pixels}; }

  bool operator==(const PictureSize&) const = default;
};
