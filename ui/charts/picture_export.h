// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A drawn widget's picture leaves the program as a PNG or SVG file or through the clipboard, at
// the size it is shown at or at a chosen one, so that it is sharp in a report.

#include <QImage>
#include <QSize>
#include <QString>

#include "ui/common/picture_size.h"

class PictureSource;

// The size the picture is laid out and painted at, and how many pixels each of its points takes
// in a PNG or on the clipboard.
QSize layoutSize(const PictureSource& source, const PictureSize& size);
double pixelRatio(const PictureSource& source, const PictureSize& size);

// The picture at `size`; its pixels are layoutSize × pixelRatio.
QImage pictureImage(const PictureSource& source, const PictureSize& size = PictureSize::shown());

// Writes the picture to `path`: SVG for a name ending in ".svg", PNG otherwise. The old file
// stays as it was when writing fails (FileError).
void savePicture(const PictureSource& source, const QString& path,
                 const PictureSize& size = PictureSize::shown());

void copyPicture(const PictureSource& source, const PictureSize& size = PictureSize::shown());
