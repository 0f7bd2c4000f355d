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

#include "core/errors.h"
#include "core/messages.h"
#include "ui/charts/picture_source.h"
#include "ui/common/utf8_text.h"

namespace {
bool writeSvg(const PictureSource& source, QIODevice& device) {
  const QSize size = source.pictureSize();
  QSvgGenerator svg;
  svg.setOutputDevice(&device);
  svg.setSize(size);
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

QImage pictureImage(const PictureSource& source) {
  const QSize size = source.pictureSize();
  const qreal ratio = std::max<qreal>(1, source.shownOn().devicePixelRatioF());
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  source.paintPicture(painter, size);
  return image;
}

void savePicture(const PictureSource& source, const QString& path) {
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly);
  if (written) {
    written = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                  ? writeSvg(source, file)
                  : pictureImage(source).save(&file, "PNG");
  }
  if (!written || !file.commit()) {
    file.cancelWriting();
    throw perceptron::FileError(
        perceptron::messages::cannotCreateFile(QFile::encodeName(path).toStdString()));
  }
}

void copyPicture(const PictureSource& source) {
  QGuiApplication::clipboard()->setImage(pictureImage(source));
}
