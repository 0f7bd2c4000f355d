// SPDX-License-Identifier: GPL-3.0-or-later
// A perceptron file named on the command line or dropped on the main window opens as Open
// from the menu does: the same messages, the same state, the same file for a later Save.

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

#include <memory>

#include "harness/file_window_test.h"
#include "harness/patience.h"
#include "harness/typing.h"
#include "harness/ui_test_registry.h"
#include "ui/common/utf8_text.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/perceptron_file_drop.h"
#include "ui/widgets/text_view.h"

namespace {

// A 1x2 perceptron as nine CRLF lines with decimal commas. The last two lines are the weights: 0,5
// for (1,1) and -3 for (1,2). The checks below depend on these values, so changing a line here
// means changing them too.
const QByteArray kOrmak = "Ormak-001\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n";

std::unique_ptr<QMimeData> filesData(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
  data->setUrls(urls);
  return data;
}

// Drags `data` onto `target` and drops it there, as a file manager does; true when the target
// took the drag.
bool dragAndDrop(QWidget* target, const QMimeData* data) {
  // The events only borrow the data, so the caller keeps it alive until this returns. As in a real
  // drag, a refused enter ends the matter and no drop is sent.
  const QPoint at(10, 10);
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QCoreApplication::processEvents();
  return drop.isAccepted();
}

}  // namespace

// Both ways in are driven here: openFile() called directly, and drag events sent to the window or
// to a list. Most outcomes go through the two expect helpers, which holds a named file and a
// dropped one to the same values.
class OpenFromOutsideTest : public FileWindowTest<EditorHarness> {
  Q_OBJECT

 private:
  // A failed QCOMPARE returns from this helper only: the test is marked as failed, but its caller
  // runs on. The nine lines in Memo1 are the nine lines of kOrmak.
  void expectOrmakOpened() {
    QVERIFY(shown().isEmpty());
    const auto& state = form_->state();
    QCOMPARE(state.PerceptronName, std::string("Ormak-001"));
    QCOMPARE(state.NeuronCount, 1);
    QCOMPARE(state.AxonCount, 2);
    QCOMPARE(state.Weights(1, 2), -3.0);
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 1x2"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("100"));
    QCOMPARE(form_->Memo1->lineCount(), 9);
  }

  // The values of a form that has read no file: empty name, zero counts, weight -5. A partly
  // applied file would change at least one of them, since the files used here carry a name and a
  // neuron count of 1.
  void expectNothingOpened() {
    const auto& state = form_->state();
    QCOMPARE(state.PerceptronName, std::string());
    QCOMPARE(state.NeuronCount, 0);
    QCOMPARE(state.Weights(1, 1), -5.0);
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон : 0х0"));
  }

 private slots:
  // The file goes through open, edit and save, and must come back byte for byte except for the one
  // weight changed in between.
  void aNamedFileOpensAndSaveWritesItBack() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    // Named relative to the current folder, as on a command line.
    form_->openFile(QStringLiteral("ormak.prc"));
    expectOrmakOpened();
    QCOMPARE(form_->currentFile().FileOrigin, perceptron::CurrentFile::kOpenDialog);
    // The relative name has become a full path, so a later Save does not depend on the current
    // folder.
    QCOMPARE(fromUtf8(form_->currentFile().OpenDialogName), path("ormak.prc"));
    QCOMPARE(form_->OpenDialog1->directory().absolutePath(), folderPath());

    form_->state().Weights(1, 1) = 2.5;
    save();
    QVERIFY(shown().isEmpty());
    QByteArray expected = kOrmak;
    expected.replace("\r\n0,5\r\n", "\r\n2,5\r\n");
    QCOMPARE(readAll(path("ormak.prc")), expected);
  }

  // The failed open still records the name and the origin, while the perceptron and the empty
  // Memo1 stay as they were.
  void aMissingFileSaysSoAndIsKeptForSave() {
    form_->openFile(path("missing.prc"));
    QCOMPARE(shown(), QStringList{QStringLiteral("Cannot open file ") + path("missing.prc") +
                                  QStringLiteral(": нет такого файла или папки.")});
    expectNothingOpened();
    QCOMPARE(form_->Memo1->lineCount(), 0);
    QCOMPARE(form_->currentFile().FileOrigin, perceptron::CurrentFile::kOpenDialog);
    QCOMPARE(fromUtf8(form_->currentFile().OpenDialogName), path("missing.prc"));
  }

  void aBadFileSaysWhereAndLeavesThePerceptron() {
    // Everything before the last weight is readable: the name, the counts 1 and 2 and the weight
    // 0,5. The state must still keep its old values, so nothing may be applied until the whole
    // file has parsed.
    QVERIFY(writeAll(path("bad.prc"), "Broken\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\nx\r\n"));
    form_->openFile(path("bad.prc"));
    QCOMPARE(shown(), QStringList{QStringLiteral("'x' is not a valid floating point value.")});
    expectNothingOpened();
    // The text view does show the rejected file, unlike the state, so the user can look for the
    // bad line.
    QCOMPARE(form_->Memo1->line(0), std::string("Broken"));
    QCOMPARE(form_->currentFile().FileOrigin, perceptron::CurrentFile::kOpenDialog);
  }

  void aDroppedPerceptronFileOpens() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    const auto data = filesData({path("ormak.prc")});
    QVERIFY(dragAndDrop(form_, data.get()));
    // Polled, because the file may be opened only after the drop event has returned.
    QTRY_COMPARE_WITH_TIMEOUT(form_->state().NeuronCount, 1, kPatienceMs);
    expectOrmakOpened();
    QCOMPARE(fromUtf8(form_->currentFile().OpenDialogName), path("ormak.prc"));
  }

  // A text list takes drops itself and could insert the path as text. The viewport is the widget
  // that receives a scroll area's drag events, hence the target. The capital extension must be
  // accepted too.
  void aFileDroppedOnAListOpensAndLeavesTheList() {
    QVERIFY(writeAll(path("ORMAK.PRC"), kOrmak));
    form_->Memo2->setPlainText(QStringLiteral("1"));
    const auto data = filesData({path("ORMAK.PRC")});
    QVERIFY(dragAndDrop(form_->Memo2->viewport(), data.get()));
    QTRY_COMPARE_WITH_TIMEOUT(form_->state().NeuronCount, 1, kPatienceMs);
    expectOrmakOpened();
    QCOMPARE(form_->Memo2->toPlainText(), QStringLiteral("1"));
  }

  // Unsaved changes are asked about first, as Open from the menu does; "Отмена" keeps them.
  void unsavedChangesAreAskedAboutFirst_data() {
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("opens");
    for (const bool dropped : {false, true}) {
      const char* way = dropped ? "dropped" : "named";
      // The answer is the name given to clickQuestionButton(), and the last column says whether
      // the file replaces the edited state.
      QTest::addRow("%s, Не сохранять", way) << dropped << "DiscardButton" << true;
      QTest::addRow("%s, Отмена", way) << dropped << "CancelButton" << false;
    }
  }
  void unsavedChangesAreAskedAboutFirst() {
    QFETCH(bool, dropped);
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    // Typing 2 sets Delay to 2 and marks the window as modified. The file holds a delay of 0, so
    // Delay later shows which of the two states won.
    typeInto(form_->Edit1, QStringLiteral("2"));
    QVERIFY(form_->isWindowModified());
    // Set before the open, since the question is modal and needs its answer ready when it appears.
    harness_->modals.question = clickQuestionButton(answer);

    const auto data = filesData({path("ormak.prc")});
    if (dropped)
      QVERIFY(dragAndDrop(form_, data.get()));
    else
      form_->openFile(path("ormak.prc"));

    // Exactly one question: a second one for the same open would make the count 2 and fail here.
    QTRY_COMPARE_WITH_TIMEOUT(harness_->modals.seen.size(), 1, kPatienceMs);
    QVERIFY(harness_->modals.seen.first().startsWith(QStringLiteral("question: ")));
    QCOMPARE(form_->state().NeuronCount, opens ? 1 : 0);
    QCOMPARE(form_->state().Delay, opens ? 0.0 : 2.0);
    QCOMPARE(form_->isWindowModified(), !opens);
    QVERIFY(shown().isEmpty());
  }

  void otherDropsAreIgnored() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    // The same bytes as the good file, so only the extension can be the reason for refusing it.
    QVERIFY(writeAll(path("notes.txt"), kOrmak));
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("ormak.prc"));
    auto remote = std::make_unique<QMimeData>();
    remote->setUrls({QUrl(QStringLiteral("https://example.org/ormak.prc"))});
    const struct {
      const char* name;
      std::unique_ptr<QMimeData> data;
    } cases[] = {
        {"text", std::move(text)},
        {"another kind of file", filesData({path("notes.txt")})},
        {"two perceptron files", filesData({path("ormak.prc"), path("ormak.prc")})},
        {"a remote address", std::move(remote)},
    };
    // Each case is checked twice: the window refuses the drag, and droppedPerceptronFile() finds
    // no path in the same data.
    for (const auto& c : cases) {
      const QByteArray name(c.name);
      QVERIFY2(!dragAndDrop(form_, c.data.get()), name.constData());
      QVERIFY2(droppedPerceptronFile(c.data.get()).isEmpty(), name.constData());
    }
    // An opening that was wrongly queued gets time to run. The absence of a change cannot be
    // polled for, so a fixed wait stands before the checks.
    QTest::qWait(20);
    QVERIFY(shown().isEmpty());
    expectNothingOpened();
    QCOMPARE(form_->currentFile().FileOrigin, perceptron::CurrentFile::kNothingChosen);
  }
};

REGISTER_UI_TEST(OpenFromOutsideTest);

#include "open_from_outside_test.moc"
