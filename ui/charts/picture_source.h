// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A drawn widget whose picture can leave the program, as a PNG or SVG file or through the
// clipboard (picture_export.h): it paints itself at a given size, as it looks shown at that
// size.

#include <QSize>
#include <QString>

class QPaintDevice;
class QPainter;

class PictureSource {
 public:
  // What the picture shows, for an SVG file's title.
  virtual QString pictureTitle() const = 0;
  // The size it is shown at now, which a saved or copied picture takes.
  virtual QSize pictureSize() const = 0;
  // Where it is shown: its pixel ratio makes a PNG as sharp as the screen, and its resolution
  // keeps an SVG's size.
  virtual const QPaintDevice& shownOn() const = 0;
  // Paints the whole picture, its background included, over (0, 0) to `size`.
  virtual void paintPicture(QPainter& painter, const QSize& size) const = 0;

 protected:
  ~PictureSource() = default;
};
