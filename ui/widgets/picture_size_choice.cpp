// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/picture_size_choice.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace {
// The choices in the order of the list.
enum Choice { kShown, kTwice, kFourTimes, kPixels };

// The range makes the field clamp whatever is set from code: a side of 0 becomes 1, and one above
// kLargestSide becomes kLargestSide.
QSpinBox* sideField(QWidget* parent, const QString& name) {
  auto* field = new QSpinBox(parent);
  field->setRange(1, PictureSize::kLargestSide);
  field->setSuffix(QCoreApplication::translate("PictureSizeChoice", " пикс."));
  field->setAccessibleName(name);
  return field;
}
}  // namespace

PictureSizeChoice::PictureSizeChoice(QWidget* parent) : QWidget(parent) {
  kind = new QComboBox(this);
  // The texts must stand in the order of Choice, since showKind(), value() and setValue() use the
  // list index as a Choice.
  kind->addItems({QCoreApplication::translate("PictureSizeChoice", "как на экране"),
                  QCoreApplication::translate("PictureSizeChoice", "вдвое крупнее (×2)"),
                  QCoreApplication::translate("PictureSizeChoice", "вчетверо крупнее (×4)"),
                  QCoreApplication::translate("PictureSizeChoice", "свой размер")});
  kind->setAccessibleName(QCoreApplication::translate("PictureSizeChoice", "Размер рисунка"));
  width = sideField(this, QCoreApplication::translate("PictureSizeChoice", "Ширина рисунка"));
  height = sideField(this, QCoreApplication::translate("PictureSizeChoice", "Высота рисунка"));
  setSuggestedPixels({800, 600});

  auto* label =
      new QLabel(QCoreApplication::translate("PictureSizeChoice", "&Размер рисунка:"), this);
  label->setBuddy(kind);
  auto* times = new QLabel(QStringLiteral("×"), this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  layout->addWidget(kind);
  layout->addWidget(width);
  layout->addWidget(times);
  layout->addWidget(height);
  layout->addStretch(1);
  setTabOrder(kind, width);
  setTabOrder(width, height);

  connect(kind, &QComboBox::currentIndexChanged, this, [this] { showKind(); });
  // Adding the items selected the first one before the signal was connected, so the fields are
  // brought into line with it here.
  showKind();
}

// A disabled field keeps its number, so going to another kind and back brings the own size back.
void PictureSizeChoice::showKind() {
  const bool own = kind->currentIndex() == kPixels;
  width->setEnabled(own);
  height->setEnabled(own);
}

PictureSize PictureSizeChoice::value() const {
  switch (kind->currentIndex()) {
    case kTwice:
      return PictureSize::scaled(2);
    case kFourTimes:
      return PictureSize::scaled(4);
    case kPixels:
      return PictureSize::inPixels({width->value(), height->value()});
    // Covers kShown, and also an index of -1 when nothing is selected.
    default:
      return PictureSize::shown();
  }
}

void PictureSizeChoice::setValue(const PictureSize& size) {
  switch (size.kind) {
    case PictureSize::Kind::Shown:
      kind->setCurrentIndex(kShown);
      break;
    case PictureSize::Kind::Scaled:
      // The list offers two factors only, so others move to one of them: 3 or 8 selects ×4 and 1
      // selects ×2. value() then returns the factor selected, not the one given.
      kind->setCurrentIndex(size.factor >= 3 ? kFourTimes : kTwice);
      break;
    case PictureSize::Kind::Pixels:
      width->setValue(size.pixels.width());
      height->setValue(size.pixels.height());
      kind->setCurrentIndex(kPixels);
      break;
  }
}

// Leaves the kind alone but overwrites both fields, so a call after setValue() with a size in
// pixels replaces that size.
void PictureSizeChoice::setSuggestedPixels(QSize pixels) {
  width->setValue(pixels.width());
  height->setValue(pixels.height());
}
