// SPDX-License-Identifier: GPL-3.0-or-later
// "Отчёт…" of the set training: after a training, the student's name and a file are asked for
// and the report is written there.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/perceptron_state.h"
#include "harness/file_commands_harness.h"
#include "harness/modal_answer.h"
#include "harness/ui_test_registry.h"
#include "ui/common/error_box.h"
#include "ui/dialogs/set_training_dialog.h"

// Runs one training on the sample letters through the dialog's own widgets, then saves the report
// and looks for expected fragments in the HTML on disk. Error texts go to a list through the box's
// presenter, so an empty list after each step means that nothing was reported. The order matters:
// the report button is enabled only once a training has run, and the answers to the modal dialogs
// are arranged before the click that opens them.
class SetTrainingReportTest : public QObject {
  Q_OBJECT

 private slots:
  void theReportOfTheLastTrainingIsWrittenWithTheStudentsName() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    auto state = std::make_unique<perceptron::PerceptronState>();
    state->PerceptronName = "Буквы";
    ErrorBox box;
    QStringList errors;
    box.setPresenter([&](QWidget*, const QString& text) { errors.append(text); });
    perceptron::NeuronRule rule;
    rule.sFunction = perceptron::SFunction::Heaviside;
    SetTrainingDialog dialog(rule, QStringLiteral("правило"), *state, box);
    dialog.show();
    QVERIFY(!dialog.reportButton->isEnabled());
    dialog.fileEdit->setText(QStringLiteral(EXAMPLES_DIR "/letters_5x7.csv"));
    dialog.testShareSpin->setValue(0);
    dialog.start();
    QVERIFY(errors.isEmpty());
    QVERIFY(dialog.reportButton->isEnabled());

    const QString path = folder.filePath(QStringLiteral("отчёт"));
    // Arranged ahead because click() returns only after the dialogs are answered. Inside, the file
    // choice is likewise set up before accept() lets the dialog go on.
    answerNextModal<QInputDialog>([path](QInputDialog* student) {
      QCOMPARE(student->objectName(), QStringLiteral("ReportStudentDialog"));
      // The surrounding spaces must be dropped: the table cell checked below holds the bare name.
      student->setTextValue(QStringLiteral("  Иванов Пётр "));
      chooseInFileDialog(path);
      student->accept();
    });
    dialog.reportButton->click();
    QVERIFY(errors.isEmpty());
    QFile written(path + QStringLiteral(".html"));  // the ending of the only kind
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(written.readAll());
    QVERIFY(html.contains(QStringLiteral("<td>Иванов Пётр</td>")));
    QVERIFY(html.contains(QStringLiteral("«Буквы»")));
    QVERIFY(html.contains(QStringLiteral("letters_5x7.csv: примеров 30, входов 35, классов 10")));
    // The 35 inputs of the line above, laid out as 5 × 7.
    QVERIFY(html.contains(QStringLiteral("Веса на сетке входов 5 × 7")));
    // The letters' names head the matrix and name the pictures.
    QVERIFY(html.contains(QStringLiteral("<th>Ж (6)</th>")));
    QVERIFY(html.contains(QStringLiteral("<figcaption>К (9)</figcaption>")));
  }
};

REGISTER_UI_TEST(SetTrainingReportTest);

#include "set_training_report_test.moc"
