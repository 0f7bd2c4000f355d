// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/chart_picture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "core/errors.h"
#include "core/messages.h"
#include "ui/charts/area_chart.h"
#include "ui/common/utf8_text.h"

namespace {
bool writeSvg(const AreaChart& chart, QIODevice& device) {
  QSvgGenerator svg;
  svg.setOutputDevice(&device);
  svg.setSize(chart.size());
  // One SVG user unit equals one widget pixel, so an 800 by 500 chart fills a view box of 0 0 800
  // 500.
  svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
  svg.setResolution(chart.logicalDpiX());
  svg.setTitle(chart.title());
  svg.setDescription(fromUtf8(perceptron::messages::kProgramTitle));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  chart.paintPicture(painter);
  // Ending the painter here, not in its destructor, completes the SVG before the caller commits
  // and lets a failure reach the result.
  return painter.end();
}
}  // namespace

void saveChartPicture(const AreaChart& chart, const QString& path) {
  // Data goes to a temporary file that replaces `path` only on commit.
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly);
  if (written) {
    // The ending decides, in either case: "a.SVG" gives SVG, "a.svg.png" gives PNG.
    written = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                  ? writeSvg(chart, file)
                  : chart.picture().save(&file, "PNG");
  }
  // Commit is skipped after a failed open or write, so a partial picture never replaces the old
  // file.
  if (!written || !file.commit()) {
    file.cancelWriting();
    throw perceptron::FileError(
        perceptron::messages::cannotCreateFile(QFile::encodeName(path).toStdString()));
  }
}

void copyChartPicture(const AreaChart& chart) {
  QGuiApplication::clipboard()->setImage(chart.picture());
}
