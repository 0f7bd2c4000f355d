// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A drawn widget's picture leaves the program as a PNG or SVG file or through the clipboard, at
// the size it is shown at or at a chosen one, so that it is sharp in a report.

#include <QImage>
#include <QSize>
#include <QString>

class PictureSource;

// The size a picture leaves at.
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

  // The size the picture is laid out and painted at, and how many pixels each of its points
  // takes in a PNG or on the clipboard.
  QSize layoutSize(const PictureSource& source) const;
  double pixelRatio(const PictureSource& source) const;
};

// The picture at `size`; its pixels are layoutSize × pixelRatio.
QImage pictureImage(const PictureSource& source, const PictureSize& size = PictureSize::shown());

// Writes the picture to `path`: SVG for a name ending in ".svg", PNG otherwise. The old file
// stays as it was when writing fails (FileError).
void savePicture(const PictureSource& source, const QString& path,
                 const PictureSize& size = PictureSize::shown());

void copyPicture(const PictureSource& source, const PictureSize& size = PictureSize::shown());
