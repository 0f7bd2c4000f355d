// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A drawn widget's picture leaves the program as a PNG or SVG file or through the clipboard.

#include <QImage>
#include <QString>

class PictureSource;

// The picture as shown, at the pixel ratio of the screen it is shown on.
QImage pictureImage(const PictureSource& source);

// Writes the picture as shown to `path`: SVG for a name ending in ".svg", PNG otherwise. The old
// file stays as it was when writing fails (FileError).
void savePicture(const PictureSource& source, const QString& path);

void copyPicture(const PictureSource& source);
