// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "harness/dialog_answer.h"
#include "harness/help_search_path.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/common/help_launcher.h"
#include "ui/dialogs/Unit4.h"

// Checks the about box's fixed texts, layout, icon and closing, and that the help program can be
// started. Qt Test runs each private slot as a separate test, and the class has no fields, so a
// slot that needs a box builds its own and nothing carries over. The layout is read from a box
// that is never shown, while the icon and closing checks depend on showing it.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTitleVersionAndAuthors() {
    TForm4 box;
    QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(box.size(), QSize(250, 141));
    // Equal limits mean the user cannot resize the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.Label1->text(), QStringLiteral("Редактор однослойных перцептронов"));
    QCOMPARE(box.Label2->text(), QStringLiteral("Версия1.1"));
    for (QLabel* line : {box.Label3, box.Label4, box.Label5, box.Label6})
      QVERIFY(!line->text().isEmpty());
    QCOMPARE(box.Button1->text(), QStringLiteral("Close"));
    QCOMPARE(box.Image1->geometry().topLeft(), QPoint(8, 8));
    for (QLabel* label : box.findChildren<QLabel*>()) {
      if (label == box.Image1) continue;
      QVERIFY2(label->sizeHint().width() <= label->width(),
               qPrintable(QStringLiteral("%1: needs %2, has %3")
                              .arg(label->text())
                              .arg(label->sizeHint().width())
                              .arg(label->width())));
      // right() is the last pixel column inside the label, so in a box 250 wide it may be 249 at
      // most.
      QVERIFY2(label->geometry().right() < box.width(), qPrintable(label->text()));
    }
  }

  // The icon is drawn when the box first shows, not when it is built at start-up.
  void showsTheIconOnceShown() {
    TForm4 box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, kPatienceMs));
    QVERIFY(!box.Image1->pixmap().isNull());
    // Measured without the screen's scale: at a ratio of 2, a 64 x 64 pixmap still counts as 32 x
    // 32.
    QCOMPARE(box.Image1->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
  }

  void closeButtonClosesTheBox() {
    TForm4 box;
    QCOMPARE(execAnswered(box, [&] { QTest::mouseClick(box.Button1, Qt::LeftButton); }),
             int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
    // Built once, shown again later.
    QCOMPARE(execAnswered(box, [&] { QTest::mouseClick(box.Button1, Qt::LeftButton); }),
             int(QDialog::Accepted));
  }

  void helpProgramIsStartedFromTheSearchPath() {
    const HelpSearchPath path;
    QVERIFY(path.installHelpProgram());
    startHelpProgram();
    // Polled, since the marker may appear only some time after the call returns.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path.markerPath()), kPatienceMs);
  }
};

REGISTER_UI_TEST(AboutBoxTest);

#include "about_box_test.moc"
