// SPDX-License-Identifier: GPL-3.0-or-later
// "Экспорт весов…", "Импорт весов…" and "Экспорт в Python…": the perceptron's weights out to
// other programs as .csv or .npy, a matrix of weights back in, and the perceptron as a Python
// script.

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QSize>
#include <QStringList>

#include "storage/weight_exchange.h"
#include "ui/common/error_box.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/change_mark.h"

namespace {

QString csvFilter() { return QCoreApplication::translate("TForm1", "Веса CSV (*.csv)"); }
QString npyFilter() { return QCoreApplication::translate("TForm1", "Веса NumPy (*.npy)"); }
QString pythonFilter() { return QCoreApplication::translate("TForm1", "Скрипт Python (*.py)"); }

// A name typed without an ending takes that of the chosen kind.
QString suffixOf(const QString& filter) {
  const qsizetype dot = filter.lastIndexOf(QLatin1Char('.'));
  return filter.mid(dot + 1).chopped(1);
}

// The file chosen in a dialog of its own, or an empty name when the dialog was cancelled.
std::string chooseFile(QWidget* parent, const QString& objectName, const QString& title,
                       QFileDialog::AcceptMode mode, const QStringList& filters) {
  QFileDialog dialog(parent);
  dialog.setObjectName(objectName);
  dialog.setWindowTitle(title);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(filters);
  // Wide enough that the size and type columns show whole.
  dialog.resize(dialog.sizeHint().expandedTo(QSize(820, 480)));
  if (mode == QFileDialog::AcceptSave) {
    dialog.setDefaultSuffix(suffixOf(filters.first()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : QFile::encodeName(files.first()).toStdString();
}

}  // namespace

void TForm1::ExportWeights1Click() {
  const std::string file =
      chooseFile(this, QStringLiteral("ExportWeightsDialog"), tr("Экспорт весов"),
                 QFileDialog::AcceptSave, {csvFilter(), npyFilter()});
  if (file.empty()) return;
  errorBox_.run(this, [&] { perceptron::exportWeights(*state_, currentRule(), file); });
}

void TForm1::ExportPython1Click() {
  const std::string file =
      chooseFile(this, QStringLiteral("ExportPythonDialog"), tr("Экспорт в Python"),
                 QFileDialog::AcceptSave, {pythonFilter()});
  if (file.empty()) return;
  errorBox_.run(this, [&] { perceptron::exportWeights(*state_, currentRule(), file); });
}

// The file is read whole before anything changes, so a file that does not import leaves the
// perceptron as it was; the import is one undo step.
void TForm1::ImportWeights1Click() {
  const std::string file =
      chooseFile(this, QStringLiteral("ImportWeightsDialog"), tr("Импорт весов"),
                 QFileDialog::AcceptOpen, {tr("Веса (*.csv *.npy)"), csvFilter(), npyFilter()});
  if (file.empty()) return;
  errorBox_.run(this, [&] {
    const perceptron::LayerWeights weights = perceptron::importWeights(file);
    recordStep([&] {
      perceptron::storeImportedWeights(weights, *state_);
      showDimensionCaption(state_->NeuronCount, state_->AxonCount);
      changeMark_.set();
    });
  });
}
