// SPDX-License-Identifier: GPL-3.0-or-later
// Pasting into the editor's text widgets on a real X server: with nobody owning the clipboard
// the X platform hands out clipboard data without any format, on which Qt 6.4's text edit
// crashed. The offscreen platform keeps its clipboard in the process and never shows this, so
// these tests run on xcb under xvfb-run (ctest entry ui.PasteGuardTest.xcb), each class in a
// fresh X server, and are skipped elsewhere.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "harness/main_window_harness.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/dialogs/Unit2.h"

namespace {

// One editable widget, how to reach its text, and where a mouse click lands.
struct Target {
  QString name;
  QWidget* focus;
  QWidget* clickArea;
  std::function<QString()> text;
  std::function<void()> clear;
  std::function<void()> show;  // brings the widget into view, e.g. its tab
};

Target listTarget(QPlainTextEdit* list) {
  return {list->objectName(),        list, list->viewport(), [list] { return list->toPlainText(); },
          [list] { list->clear(); }, [] {}};
}

void addFieldsOf(QWidget& window, std::vector<Target>& targets,
                 const std::function<void(QLineEdit*)>& show) {
  for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
    QWidget* owner = field;
    if (auto* spin = qobject_cast<QSpinBox*>(field->parentWidget())) owner = spin;
    targets.push_back({owner->window()->objectName() + u'.' + owner->objectName(), field, field,
                       [field] { return field->text(); }, [field] { field->clear(); },
                       [show, field] { show(field); }});
  }
}

enum class PasteWay { ControlV, ShiftInsert, MiddleClick };

void paste(const Target& target, PasteWay way) {
  target.show();
  target.focus->setFocus();
  switch (way) {
    case PasteWay::ControlV:
      QTest::keyClick(target.focus, Qt::Key_V, Qt::ControlModifier);
      break;
    case PasteWay::ShiftInsert:
      QTest::keyClick(target.focus, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case PasteWay::MiddleClick:
      QTest::mouseClick(target.clickArea, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
      break;
  }
  QCoreApplication::processEvents();
}

const char* nameOf(PasteWay way) {
  switch (way) {
    case PasteWay::ControlV:
      return "Ctrl+V";
    case PasteWay::ShiftInsert:
      return "Shift+Insert";
    case PasteWay::MiddleClick:
      break;
  }
  return "middle click";
}

}  // namespace

class PasteGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      QSKIP("the X clipboard needs the xcb platform");
  }

  void init() {
    // The dialog is a child of the window: it goes first, also after a failed init, which
    // skips cleanup().
    cleanup();
    harness_ = std::make_unique<MainWindowHarness>();
    QVERIFY(harness_->exposed());
    TForm1& form = *harness_->form;
    dialog_ =
        std::make_unique<TForm2>(form.state(), form.random(), harness_->errorBox, form, &form);
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get(), kPatienceMs));

    targets_.clear();
    for (QPlainTextEdit* list : {form.Memo2, form.Memo3, form.Memo4, form.Memo5})
      targets_.push_back(listTarget(list));
    addFieldsOf(*form.centralWidget(), targets_, [&form](QLineEdit*) { form.activateWindow(); });
    QTabWidget* pages = dialog_->PageControl1;
    for (int page = 0; page < pages->count(); ++page) {
      TForm2* dialog = dialog_.get();
      addFieldsOf(*pages->widget(page), targets_, [dialog, pages, page](QLineEdit* field) {
        dialog->activateWindow();
        pages->setCurrentIndex(page);
        // The fill's fields take input only while their fill is chosen: the random fill's
        // bound, and the manual fill's cell editor.
        if (field == dialog->Edit8) dialog->RadioButton3->click();
        if (!field->isEnabled()) dialog->RadioButton4->click();
      });
    }
    // The four lists, five fields of the main window and eleven of the create dialog.
    QCOMPARE(targets_.size(), std::size_t{4 + 7 + 11});
  }

  void cleanup() {
    dialog_.reset();
    harness_.reset();
  }

  void anEmptyClipboardPastesNothingAnywhere() {
    // Nobody owns the clipboard of a fresh X server: the data Qt hands out has no format.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data == nullptr || data->formats().isEmpty());
    checkNothingPastes();
  }

  void copiedTextStillPastesAndAClearedClipboardPastesNothing() {
    for (const PasteWay way : {PasteWay::ControlV, PasteWay::ShiftInsert, PasteWay::MiddleClick}) {
      const QClipboard::Mode mode =
          way == PasteWay::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
      const QString copied = QString::number(12 + static_cast<int>(way) * 11);
      QGuiApplication::clipboard()->setText(copied, mode);
      QCoreApplication::processEvents();
      for (const Target& target : targets_) {
        target.clear();
        paste(target, way);
        QVERIFY2(target.text() == copied,
                 qPrintable(target.name + u' ' + QString::fromLatin1(nameOf(way)) + u' ' +
                            target.text()));
      }
    }
    // Emptied parameter fields said that they hold no number.
    harness_->errors.clear();
    // What the program that copied leaves once it has gone: the clipboard owned by nobody.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    QCoreApplication::processEvents();
    checkNothingPastes();
  }

  void aPasteBeyondTheListBoundIsRefusedAndTheListKept() {
    TForm1& form = *harness_->form;
    form.Memo2->setPlainText(QStringLiteral("1\n2"));
    QGuiApplication::clipboard()->setText(QStringLiteral("7\n").repeated(1'000'000));
    QCoreApplication::processEvents();
    paste(listTarget(form.Memo2), PasteWay::ControlV);
    QCOMPARE(harness_->errors,
             QStringList{QStringLiteral("Текст не вставлен. В списке может быть не больше "
                                        "1000000 строк и 64 МиБ текста; список не изменён.")});
    QCOMPARE(form.Memo2->toPlainText(), QStringLiteral("1\n2"));
  }

 private:
  void checkNothingPastes() {
    for (const PasteWay way : {PasteWay::ControlV, PasteWay::ShiftInsert, PasteWay::MiddleClick}) {
      for (const Target& target : targets_) {
        const QString before = target.text();
        paste(target, way);
        QVERIFY2(target.text() == before,
                 qPrintable(target.name + u' ' + QString::fromLatin1(nameOf(way))));
      }
    }
    QVERIFY(harness_->errors.isEmpty());
  }

  std::unique_ptr<MainWindowHarness> harness_;
  std::unique_ptr<TForm2> dialog_;
  std::vector<Target> targets_;
};

REGISTER_UI_TEST(PasteGuardTest);
#include "paste_guard_test.moc"
