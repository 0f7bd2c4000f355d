// SPDX-License-Identifier: GPL-3.0-or-later
// "Экспорт весов…", "Импорт весов…" and "Экспорт в Python…" from the menu, with their dialogs
// answered as a user would.

#include <QLabel>
#include <QTest>

#include "harness/file_window_test.h"
#include "harness/ui_test_registry.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/change_mark.h"

namespace {

// Nine CRLF lines with decimal commas. The 1 and 2 before the last two lines are the neuron and
// axon counts, and 0,5 and -3 are the weights of that one neuron.
const QByteArray kOrmak = "Ormak-001\r\n0,5\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n";

}  // namespace

// Each test writes its own input, opens it in the real main window and triggers a menu action.
// Results are read back from disk or from the form's state, and shown() gives the messages the
// user would have seen.
class WeightExchangeWindowTest : public FileWindowTest<FileCommandsHarness> {
  Q_OBJECT

  void exportTo(const QString& file) {
    // The answer has to be arranged first, because the action on the next line brings up the
    // dialog.
    chooseInFileDialog(file);
    form_->ExportWeights1->trigger();
  }
  void importFrom(const QString& file) {
    chooseInFileDialog(file);
    form_->ImportWeights1->trigger();
  }

 private slots:
  // A name typed without an ending gets that of the first kind, CSV.
  void exportWritesTheWeightsAsCsv() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    open(path("ormak.prc"));
    exportTo(path("weights"));
    QVERIFY(shown().isEmpty());
    // One line per neuron. The numbers use a point although the .prc file uses a comma, since the
    // comma separates the columns here.
    QCOMPARE(readAll(path("weights.csv")), QByteArray("0.5,-3\n"));
    exportTo(path("weights.npy"));
    // The ending chooses the format; these six bytes are the signature that opens a NumPy file.
    QCOMPARE(readAll(path("weights.npy")).left(6), QByteArray("\x93NUMPY"));
    QVERIFY(!form_->changeMark().isSet());
  }

  void importTakesTheWeightsAsOneUndoStepAndKeepsTheParameters() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    open(path("ormak.prc"));
    QVERIFY(writeAll(path("new.csv"), "1,2,3\n4,5,6\n"));
    importFrom(path("new.csv"));
    QVERIFY(shown().isEmpty());
    // A reference, so the checks after the undo read the restored values without asking for the
    // state again.
    const auto& state = form_->state();
    QCOMPARE(state.NeuronCount, 2);
    QCOMPARE(state.AxonCount, 3);
    // Neurons and axons count from 1, so row 2, column 3 of the CSV is its last number, 6.
    QCOMPARE(state.Weights(2, 3), 6.0);
    QCOMPARE(state.PerceptronName, std::string("Ormak-001"));
    QCOMPARE(state.Delay, 0.5);
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 2x3"));
    QVERIFY(form_->changeMark().isSet());

    // A single undo has to bring back the size and the weights together, from 2x3 to 1x2.
    form_->Undo1->trigger();
    QCOMPARE(state.NeuronCount, 1);
    QCOMPARE(state.AxonCount, 2);
    QCOMPARE(state.Weights(1, 2), -3.0);
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 1x2"));
  }

  void aFileThatDoesNotImportChangesNothing() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    open(path("ormak.prc"));
    QVERIFY(writeAll(path("short.csv"), "1,2,3\n4,5\n"));
    importFrom(path("short.csv"));
    // The width of the first row, 3, sets what later rows must have; row 2 has 2 numbers and is
    // named in the message.
    QCOMPARE(shown(), QStringList{QStringLiteral("Файл short.csv, строка 2: чисел 2, а в первой "
                                                 "строке 3.")});
    const auto& state = form_->state();
    QCOMPARE(state.NeuronCount, 1);
    QCOMPARE(state.Weights(1, 2), -3.0);
    QVERIFY(!form_->changeMark().isSet());
  }

  void thePerceptronBecomesAPythonScript() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    open(path("ormak.prc"));
    chooseInFileDialog(path("model"));
    form_->ExportPython1->trigger();
    QVERIFY(shown().isEmpty());
    const QByteArray script = readAll(path("model.py"));
    QVERIFY(script.contains("NAME = \"Ormak-001\""));
    // One neuron becomes one inner list, and -3 is written as -3.0.
    QVERIFY(script.contains("    [0.5, -3.0],\n"));
    QVERIFY(script.contains("def compute(x):"));
  }
};

REGISTER_UI_TEST(WeightExchangeWindowTest);

#include "weight_exchange_window_test.moc"
