// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "harness/dialog_answer.h"
#include "harness/help_search_path.h"
#include "harness/ui_test_registry.h"
#include "ui/dialogs/Unit3.h"
#include "ui/dialogs/vector_buffer_choice.h"

// Runs the vector kind dialog with simulated clicks and keys and checks what it leaves in the
// VectorBufferChoice it was built on. A clicked kind is at first only pending in the dialog; OK
// copies it to the choice and confirms it, Cancel and Escape withdraw the confirmation but keep
// the kind, and closing from the title bar touches neither. One test shows the same dialog several
// times, as the pending kind lasts from one showing to the next.
class VectorKindDialogTest : public QObject {
  Q_OBJECT

 private:
  // The dialog writes its answer into this object, so it is declared before dialog_ and outlives
  // it. Tests assign to it in place, which the dialog sees.
  VectorBufferChoice choice_;
  std::unique_ptr<TForm3> dialog_;

  // Each answer ends by closing the dialog; the result is the dialog's code, Accepted or Rejected.
  int run(const std::function<void()>& answer) { return execAnswered(*dialog_, answer); }
  // The digit in the object name equals the VectorKind value, so RadioButton3 stands for the kind
  // 3.
  QRadioButton* kindButton(int kind) {
    return dialog_->findChild<QRadioButton*>("RadioButton" + QString::number(kind));
  }
  void clickKind(int kind) {
    QRadioButton* button = kindButton(kind);
    // Aims near the left edge, at the round mark. A radio button reacts only on its mark and text,
    // and the centre of a wide button with a short caption can miss both.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

 private slots:
  void init() {
    choice_ = VectorBufferChoice();
    dialog_ = std::make_unique<TForm3>(choice_);
  }
  void cleanup() { dialog_.reset(); }

  void designTexts() {
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Тип вектора"));
    QCOMPARE(dialog_->size(), QSize(213, 84));
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    const QStringList captions{"Input", "Output", "Result", "Transposed"};
    for (int kind = 1; kind <= 4; ++kind) {
      QCOMPARE(kindButton(kind)->text(), captions[kind - 1]);
      QVERIFY(!kindButton(kind)->isChecked());
      QVERIFY(kindButton(kind)->geometry().right() < 113 &&
              kindButton(kind)->geometry().bottom() < 76);
      // A caption wider than its button would be cut off.
      QVERIFY2(kindButton(kind)->sizeHint().width() <= kindButton(kind)->width(),
               qPrintable(captions[kind - 1]));
    }
    QCOMPARE(dialog_->BitBtn1->text(), QStringLiteral("OK"));
    QCOMPARE(dialog_->BitBtn2->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog_->BitBtn3->text(), QStringLiteral("&Help"));
    QVERIFY(dialog_->BitBtn1->isDefault());
  }

  void okWithoutAKindConfirmsKindZero() {
    QCOMPARE(run([&] { click(dialog_->BitBtn1); }), int(QDialog::Accepted));
    QVERIFY(choice_.BufferConfirmed);
    QCOMPARE(choice_.BufferVectorKind, VectorKind::None);
  }

  void okConfirmsTheClickedKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Input, OK") << 1 << false;
    QTest::newRow("Output, OK") << 2 << false;
    QTest::newRow("Result, Enter") << 3 << true;
    QTest::newRow("Transposed, Enter") << 4 << true;
  }
  void okConfirmsTheClickedKind() {
    QFETCH(int, kind);
    QFETCH(bool, byEnter);
    QCOMPARE(run([&] {
               clickKind(kind == 1 ? 4 : 1);  // only the last click counts
               clickKind(kind);
               // A radio button does not use Return itself, so the key goes on to the dialog,
               // which presses its default button, OK.
               if (byEnter)
                 QTest::keyClick(kindButton(kind), Qt::Key_Return);
               else
                 click(dialog_->BitBtn1);
             }),
             int(QDialog::Accepted));
    QVERIFY(choice_.BufferConfirmed);
    QCOMPARE(choice_.BufferVectorKind, static_cast<VectorKind>(kind));
    QCOMPARE(dialog_->pendingVectorKind(), static_cast<VectorKind>(kind));
  }

  void cancelWithdrawsTheConfirmationAndKeepsTheKind_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
  }
  void cancelWithdrawsTheConfirmationAndKeepsTheKind() {
    QFETCH(bool, byEscape);
    // An earlier confirmed answer, so both effects show: the confirmation goes, while Output stays
    // although kind 3 was clicked.
    choice_ = {true, VectorKind::Output};
    QCOMPARE(run([&] {
               clickKind(3);
               if (byEscape)
                 QTest::keyClick(kindButton(3), Qt::Key_Escape);
               else
                 click(dialog_->BitBtn2);
             }),
             int(QDialog::Rejected));
    QVERIFY(!choice_.BufferConfirmed);
    QCOMPARE(choice_.BufferVectorKind, VectorKind::Output);
  }

  void titleBarCloseKeepsTheEarlierAnswer() {
    run([&] {
      clickKind(2);
      click(dialog_->BitBtn1);
    });
    QCOMPARE(run([&] {
               QVERIFY(kindButton(2)->isChecked());  // kept from the last showing
               clickKind(4);
               dialog_->close();  // what the title-bar button does
             }),
             int(QDialog::Rejected));
    // Unlike Cancel, the close leaves the confirmation of the first showing in place.
    QVERIFY(choice_.BufferConfirmed);
    QCOMPARE(choice_.BufferVectorKind, VectorKind::Output);

    // The kind clicked before the close is still the pending one.
    run([&] { click(dialog_->BitBtn1); });
    QCOMPARE(choice_.BufferVectorKind, VectorKind::Transposed);
  }

  void helpWithoutHelpProgramLeavesDialogOpen() {
    // Has to live through the whole run, so that no help program is found when Help is clicked.
    const HelpSearchPath nowhere;
    choice_ = {true, VectorKind::Result};
    bool openAfterHelp = false;
    run([&] {
      clickKind(1);
      click(dialog_->BitBtn3);
      // Lets pending events run, so a dialog that Help had closed would be seen as closed in the
      // next line.
      QTest::qWait(50);
      openAfterHelp = dialog_->isVisible();
      // Closed this way because Cancel would clear BufferConfirmed and hide whether Help had
      // changed it.
      dialog_->close();
    });
    QVERIFY(openAfterHelp);
    QVERIFY(choice_.BufferConfirmed);
    QCOMPARE(choice_.BufferVectorKind, VectorKind::Result);
  }
};

REGISTER_UI_TEST(VectorKindDialogTest);

#include "vector_kind_dialog_test.moc"
