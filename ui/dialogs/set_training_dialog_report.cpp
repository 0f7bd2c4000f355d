// SPDX-License-Identifier: GPL-3.0-or-later
// "Отчёт…" of the set training: the last training written as one HTML file for a teacher.

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

#include "storage/atomic_file_writer.h"
#include "storage/training_report_html.h"
#include "ui/common/error_box.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/set_training_dialog.h"

// Turns the last training into an HTML report, once two modal dialogs have supplied a name and a
// destination. It returns without effect when there is no result, when the result has no epochs,
// while a training runs, or when either dialog is dismissed. The disk is therefore written only
// after both were accepted. Rendering and writing happen together inside the error box's call,
// from the stored result and the completed facts.
void SetTrainingDialog::saveReport() {
  if (!result_ || result_->epochs.empty() || running_) return;
  QInputDialog student(this);
  student.setObjectName(QStringLiteral("ReportStudentDialog"));
  student.setWindowTitle(tr("Отчёт об обучении"));
  student.setLabelText(tr("Имя учащегося (можно оставить пустым):"));
  student.setTextEchoMode(QLineEdit::Normal);
  if (student.exec() != QDialog::Accepted) return;

  QFileDialog file(this);
  file.setObjectName(QStringLiteral("ReportFileDialog"));
  file.setWindowTitle(tr("Сохранить отчёт"));
  file.setAcceptMode(QFileDialog::AcceptSave);
  file.setFileMode(QFileDialog::AnyFile);
  file.setOption(QFileDialog::DontUseNativeDialog);
  file.setNameFilters({tr("Отчёт HTML (*.html)")});
  file.setDefaultSuffix(QStringLiteral("html"));
  file.selectFile(tr("Отчёт.html"));
  file.resize(file.sizeHint().expandedTo(QSize(820, 480)));
  if (file.exec() != QDialog::Accepted || file.selectedFiles().isEmpty()) return;
  // The path is passed on as bytes in the encoding Qt uses for file names, separately from the
  // UTF-8 of the report's own texts.
  const std::string path = QFile::encodeName(file.selectedFiles().first()).toStdString();

  // Works on a copy, so the name and date entered for one report do not stay in `reportFacts_` for
  // the next.
  perceptron::TrainingReportFacts facts = reportFacts_;
  facts.student = utf8(student.textValue().trimmed());
  facts.date = utf8(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
  facts.programVersion = utf8(QCoreApplication::applicationVersion());
  facts.perceptronName = perceptron_.PerceptronName;
  errorBox_.run(this, [&] {
    perceptron::replaceFile(path, perceptron::trainingReportHtml(facts, *result_));
  });
}
