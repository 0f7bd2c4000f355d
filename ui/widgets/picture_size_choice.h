// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The size a picture is saved or copied at: as on the screen, twice or four times as many
// pixels, or a width and a height of its own in pixels.

#include <QSize>
#include <QWidget>

#include "ui/common/picture_size.h"

class QComboBox;
class QSpinBox;

class PictureSizeChoice : public QWidget {
  Q_OBJECT

 public:
  explicit PictureSizeChoice(QWidget* parent = nullptr);

  PictureSize value() const;
  void setValue(const PictureSize& size);
  // The width and height the own size starts from, such as the picture's size on the screen.
  void setSuggestedPixels(QSize pixels);

  QComboBox* kind = nullptr;
  QSpinBox* width = nullptr;
  QSpinBox* height = nullptr;

 private:
  void showKind();
};
