// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's chart commands: save the chart's picture, copy it, and the file dialog
// they use.

#include <QFileDialog>

#include "ui/charts/competence_chart.h"
#include "ui/charts/picture_export.h"
#include "ui/common/error_box.h"
#include "ui/main_window/Unit1.h"

namespace {
const QString kPngFilter = QStringLiteral("Рисунок PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Рисунок SVG (*.svg)");
}  // namespace

void TForm1::buildChartDialog() {
  // Built on first use, like the perceptron file dialogs, and kept for the run.
  if (SaveChartDialog1 != nullptr) return;
  SaveChartDialog1 = new QFileDialog(this);
  SaveChartDialog1->setObjectName(QStringLiteral("SaveChartDialog1"));
  SaveChartDialog1->setWindowTitle(QStringLiteral("Сохранить диаграмму"));
  SaveChartDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveChartDialog1->setFileMode(QFileDialog::AnyFile);
  SaveChartDialog1->setOption(QFileDialog::DontUseNativeDialog);
  SaveChartDialog1->setNameFilters({kPngFilter, kSvgFilter});
  SaveChartDialog1->setDefaultSuffix(QStringLiteral("png"));
  SaveChartDialog1->selectFile(QStringLiteral("Диаграмма.png"));
  // A name typed without an ending takes that of the chosen kind.
  connect(SaveChartDialog1, &QFileDialog::filterSelected, SaveChartDialog1,
          [dialog = SaveChartDialog1](const QString& filter) {
            dialog->setDefaultSuffix(filter == kSvgFilter ? QStringLiteral("svg")
                                                          : QStringLiteral("png"));
          });
}

void TForm1::SaveChart1Click() {
  buildChartDialog();
  if (SaveChartDialog1->exec() != QDialog::Accepted) return;
  const QStringList files = SaveChartDialog1->selectedFiles();
  if (files.isEmpty()) return;
  errorBox_.run(this, [&] { savePicture(*Chart1, files.first()); });
}

void TForm1::CopyChart1Click() { copyPicture(*Chart1); }
