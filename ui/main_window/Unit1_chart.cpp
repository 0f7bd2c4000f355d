// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's chart commands: save the chart's picture, copy it, and the file dialog
// they use.

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QVBoxLayout>

#include "ui/charts/competence_chart.h"
#include "ui/charts/picture_export.h"
#include "ui/common/error_box.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/picture_size_choice.h"

namespace {
QString pngFilter() { return QCoreApplication::translate("TForm1", "Рисунок PNG (*.png)"); }
QString svgFilter() { return QCoreApplication::translate("TForm1", "Рисунок SVG (*.svg)"); }
}  // namespace

void TForm1::buildChartDialog() {
  // Built on first use, like the perceptron file dialogs, and kept for the run.
  if (SaveChartDialog1 != nullptr) return;
  SaveChartDialog1 = new QFileDialog(this);
  SaveChartDialog1->setObjectName(QStringLiteral("SaveChartDialog1"));
  SaveChartDialog1->setWindowTitle(tr("Сохранить диаграмму"));
  SaveChartDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveChartDialog1->setFileMode(QFileDialog::AnyFile);
  SaveChartDialog1->setOption(QFileDialog::DontUseNativeDialog);
  SaveChartDialog1->setNameFilters({pngFilter(), svgFilter()});
  SaveChartDialog1->setDefaultSuffix(QStringLiteral("png"));
  SaveChartDialog1->selectFile(tr("Диаграмма.png"));
  // A name typed without an ending takes that of the chosen kind.
  connect(SaveChartDialog1, &QFileDialog::filterSelected, SaveChartDialog1,
          [dialog = SaveChartDialog1](const QString& filter) {
            dialog->setDefaultSuffix(filter == svgFilter() ? QStringLiteral("svg")
                                                           : QStringLiteral("png"));
          });
  // The picture's size, as shown unless chosen otherwise, in a row of the dialog's own under
  // the file type.
  auto* size = new PictureSizeChoice(SaveChartDialog1);
  size->setObjectName(QStringLiteral("ChartPictureSize"));
  if (auto* grid = qobject_cast<QGridLayout*>(SaveChartDialog1->layout()))
    grid->addWidget(size, grid->rowCount(), 0, 1, grid->columnCount());
}

void TForm1::SaveChart1Click() {
  buildChartDialog();
  if (SaveChartDialog1->exec() != QDialog::Accepted) return;
  const QStringList files = SaveChartDialog1->selectedFiles();
  if (files.isEmpty()) return;
  const auto* size = SaveChartDialog1->findChild<PictureSizeChoice*>();
  const PictureSize chosen = size != nullptr ? size->value() : PictureSize::shown();
  errorBox_.run(this, [&] { savePicture(*Chart1, files.first(), chosen); });
}

void TForm1::CopyChart1Click() { copyPicture(*Chart1); }

bool TForm1::askPictureSize(PictureSize& size) {
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("ChartPictureSizeDialog"));
  dialog.setWindowTitle(tr("Копировать диаграмму"));
  auto* choice = new PictureSizeChoice(&dialog);
  choice->setSuggestedPixels(Chart1->pictureSize() * 2);
  choice->setValue(size);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(choice);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  choice->kind->setFocus();
  if (dialog.exec() != QDialog::Accepted) return false;
  size = choice->value();
  return true;
}

void TForm1::CopyChartSized1Click() {
  PictureSize size = PictureSize::scaled(2);
  if (askPictureSize(size)) copyPicture(*Chart1, size);
}
