// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/picture_export.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/messages.h"
#include "ui/charts/picture_source.h"
#include "ui/common/utf8_text.h"

namespace {
// Turns a PictureSource into a PNG image, an SVG file or clipboard content. layoutSize decides the
// size the source lays itself out for and pixelRatio how many pixels one layout unit takes; their
// product, rounded and held between 1 and kLargestSide, is the size of the result. savePicture
// picks the format by the file name, while copyPicture shares pictureImage with the PNG path.
int boundedSide(double side) {
  return std::clamp(static_cast<int>(std::lround(side)), 1, PictureSize::kLargestSide);
}

bool writeSvg(const PictureSource& source, const PictureSize& chosen, QIODevice& device) {
  const QSize size = layoutSize(source, chosen);
  // A scaled SVG keeps its drawing and is shown larger.
  const double scale = chosen.kind == PictureSize::Kind::Scaled ? pixelRatio(source, chosen) : 1;
  QSvgGenerator svg;
  svg.setOutputDevice(&device);
  svg.setSize(QSize(boundedSide(size.width() * scale), boundedSide(size.height() * scale)));
  // The view box stays in layout units while the size is scaled: 400 × 300 at factor 2 gives an
  // 800 × 600 drawing whose contents are still painted for 400 × 300.
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(source.shownOn().logicalDpiX());
  svg.setTitle(source.pictureTitle());
  svg.setDescription(fromUtf8(perceptron::messages::kProgramTitle));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  source.paintPicture(painter, size);
  return painter.end();
}
}  // namespace

QSize layoutSize(const PictureSource& source, const PictureSize& size) {
  // Only a size in pixels lays the picture out anew; the other kinds keep the shown layout and
  // change its density.
  if (size.kind != PictureSize::Kind::Pixels) return source.pictureSize();
  return {boundedSide(size.pixels.width()), boundedSide(size.pixels.height())};
}

double pixelRatio(const PictureSource& source, const PictureSize& size) {
  switch (size.kind) {
    case PictureSize::Kind::Shown:
      return std::max<qreal>(1, source.shownOn().devicePixelRatioF());
    case PictureSize::Kind::Scaled: {
      // Held so that the larger side stays within kLargestSide pixels.
      const QSize shown = source.pictureSize();
      // The 1 keeps an empty widget from causing a division by zero below.
      const int side = std::max({shown.width(), shown.height(), 1});
      return std::clamp(size.factor, 0.01, static_cast<double>(PictureSize::kLargestSide) / side);
    }
    case PictureSize::Kind::Pixels:
      return 1;
  }
  return 1;
}

QImage pictureImage(const PictureSource& source, const PictureSize& chosen) {
  const QSize size = layoutSize(source, chosen);
  const qreal ratio = pixelRatio(source, chosen);
  QImage image(QSize(boundedSide(size.width() * ratio), boundedSide(size.height() * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  // Set before the painter begins, so that the source paints in layout units: a 400 × 300 layout
  // at ratio 1.5 fills 600 × 450 pixels.
  image.setDevicePixelRatio(ratio);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  source.paintPicture(painter, size);
  return image;
}

void savePicture(const PictureSource& source, const QString& path, const PictureSize& size) {
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly);
  if (written) {
    written = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                  ? writeSvg(source, size, file)
                  : pictureImage(source, size).save(&file, "PNG");
  }
  // commit() runs only after a complete write and is what replaces the old file; until then
  // QSaveFile writes to a temporary one.
  if (!written || !file.commit()) {
    file.cancelWriting();
    throw perceptron::FileError(
        perceptron::messages::cannotCreateFile(QFile::encodeName(path).toStdString()));
  }
}

void copyPicture(const PictureSource& source, const PictureSize& size) {
  QGuiApplication::clipboard()->setImage(pictureImage(source, size));
}
