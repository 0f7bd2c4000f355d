// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar as the user meets it: its menus and items in order, their
// underlined letters, keys and lines between them; and the rule that gives a caption without a
// letter the first one free in its menu.

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <initializer_list>

#include "harness/main_window_harness.h"
#include "harness/ui_test_registry.h"
#include "ui/main_window/menu_mnemonics.h"

namespace {

// One line a menu, item or separator: a title at the left, an item indented with its name,
// caption and keys.
QStringList menuLines(const QMenuBar& bar) {
  QStringList lines;
  for (const QAction* title : bar.actions()) {
    lines << title->text();
    for (const QAction* item : title->menu()->actions()) {
      if (item->isSeparator()) {
        lines << QStringLiteral("  ----");
        continue;
      }
      QStringList keys;
      for (const QKeySequence& key : item->shortcuts())
        keys << key.toString(QKeySequence::PortableText);
      lines
          << QStringLiteral("  %1 %2 [%3]").arg(item->objectName(), item->text(), keys.join(u' '));
    }
  }
  return lines;
}

QMenu* addMenu(QMenuBar& bar, const char* title, std::initializer_list<const char*> items) {
  QMenu* menu = bar.addMenu(QString::fromUtf8(title));
  for (const char* item : items) {
    if (item == nullptr)
      menu->addSeparator();
    else
      menu->addAction(QString::fromUtf8(item));
  }
  return menu;
}

QStringList texts(const QList<QAction*>& actions) {
  QStringList result;
  for (const QAction* action : actions) result << action->text();
  return result;
}

}  // namespace

class MainMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void theMenuBarShowsTheDesignedMenus() {
    MainWindowHarness window;
    QCOMPARE(menuLines(*window.form->menuBar()),
             (QStringList{
                 QStringLiteral("&Перцептрон"),
                 QStringLiteral("  N2 &Создать [Ctrl+N]"),
                 QStringLiteral("  N3 &Открыть [Ctrl+O]"),
                 QStringLiteral("  N4 Со&хранить [F2]"),
                 QStringLiteral("  N5 Сохранить &как [Ctrl+S]"),
                 QStringLiteral("  ----"),
                 QStringLiteral("  ExportWeights1 &Экспорт весов… []"),
                 QStringLiteral("  ImportWeights1 &Импорт весов… []"),
                 QStringLiteral("  ExportPython1 Экспорт в &Python… []"),
                 QStringLiteral("  ----"),
                 QStringLiteral("  N7 &Выход []"),
                 QStringLiteral("Пр&авка"),
                 QStringLiteral("  Undo1 &Отменить [Ctrl+Z]"),
                 QStringLiteral("  Redo1 &Повторить [Ctrl+Y Ctrl+Shift+Z]"),
                 QStringLiteral("&Вычисления"),
                 QStringLiteral("  N18 &Вычислить [F9]"),
                 QStringLiteral("  N19 &Обучить [F8]"),
                 QStringLiteral("  TrainOnSet1 Обучить на &наборе… [Ctrl+F8]"),
                 QStringLiteral("  N20 &Сравнить [F10]"),
                 QStringLiteral("&Буфер"),
                 QStringLiteral("  N10 Загрузить &в буфер [F3]"),
                 QStringLiteral("  N11 Загрузить &из буфера [F4]"),
                 QStringLiteral("&Обновить"),
                 QStringLiteral("  Resvec1 &Resvec []"),
                 QStringLiteral("&Диаграмма"),
                 QStringLiteral("  SaveChart1 &Сохранить диаграмму… []"),
                 QStringLiteral("  CopyChart1 &Копировать диаграмму []"),
                 QStringLiteral("  CopyChartSized1 Копировать диаграмму в &размере… []"),
                 QStringLiteral("  ----"),
                 QStringLiteral("  ResetChartZoom1 &Исходный масштаб []"),
                 QStringLiteral("  ----"),
                 QStringLiteral("  Weights1 &Веса перцептрона… [F7]"),
                 QStringLiteral("&Справка"),
                 QStringLiteral("  N14 &Справка [F1]"),
                 QStringLiteral("  ----"),
                 QStringLiteral("  N16 &О программе []"),
             }));
  }

  // The window's members are the items of its menu bar, and their keys work while any of the
  // program's windows is active.
  void eachItemIsTheWindowsMemberOfItsName() {
    MainWindowHarness window;
    const TForm1& form = *window.form;
    const QHash<QString, QAction*> members{
        {QStringLiteral("N2"), form.N2},
        {QStringLiteral("N3"), form.N3},
        {QStringLiteral("N4"), form.N4},
        {QStringLiteral("N5"), form.N5},
        {QStringLiteral("ExportWeights1"), form.ExportWeights1},
        {QStringLiteral("ImportWeights1"), form.ImportWeights1},
        {QStringLiteral("ExportPython1"), form.ExportPython1},
        {QStringLiteral("N7"), form.N7},
        {QStringLiteral("Undo1"), form.Undo1},
        {QStringLiteral("Redo1"), form.Redo1},
        {QStringLiteral("N18"), form.N18},
        {QStringLiteral("N19"), form.N19},
        {QStringLiteral("TrainOnSet1"), form.TrainOnSet1},
        {QStringLiteral("N20"), form.N20},
        {QStringLiteral("N10"), form.N10},
        {QStringLiteral("N11"), form.N11},
        {QStringLiteral("Resvec1"), form.Resvec1},
        {QStringLiteral("SaveChart1"), form.SaveChart1},
        {QStringLiteral("CopyChart1"), form.CopyChart1},
        {QStringLiteral("CopyChartSized1"), form.CopyChartSized1},
        {QStringLiteral("ResetChartZoom1"), form.ResetChartZoom1},
        {QStringLiteral("Weights1"), form.Weights1},
        {QStringLiteral("N14"), form.N14},
        {QStringLiteral("N16"), form.N16},
    };
    QSet<QString> seen;
    for (const QAction* title : form.menuBar()->actions()) {
      for (QAction* item : title->menu()->actions()) {
        if (item->isSeparator()) continue;
        const QString name = item->objectName();
        QVERIFY2(members.value(name) == item, qPrintable(name));
        QCOMPARE(item->shortcutContext(), Qt::ApplicationShortcut);
        seen.insert(name);
      }
    }
    QCOMPARE(seen.size(), members.size());
  }

  void aCaptionWithoutALetterTakesTheFirstFreeOne() {
    QMenuBar bar;
    QMenu* file = addMenu(bar, "&Файл",
                          {"Открыть", "&Отменить", "&Создать", "Сохранить", nullptr,
                           "Сохранить как", "A && B", "&b", "B"});
    QMenu* format = addMenu(bar, "Формат", {"Создать"});
    assignMnemonics(bar);

    QCOMPARE(texts(bar.actions()),
             (QStringList{QStringLiteral("&Файл"), QStringLiteral("Ф&ормат")}));
    QCOMPARE(texts(file->actions()),
             (QStringList{
                 // A caption that names its letter keeps it, even after one that does not.
                 QStringLiteral("О&ткрыть"),
                 QStringLiteral("&Отменить"),
                 QStringLiteral("&Создать"),
                 // A word's start first, then any letter still free.
                 QStringLiteral("Со&хранить"),
                 QString(),
                 QStringLiteral("Сохранить &как"),
                 // "&&" is an ampersand shown, not a letter.
                 QStringLiteral("&A && B"),
                 QStringLiteral("&b"),
                 // Nothing is left free: the caption stays without a letter.
                 QStringLiteral("B"),
             }));
    // Each menu has letters of its own.
    QCOMPARE(texts(format->actions()), QStringList{QStringLiteral("&Создать")});
  }
};

REGISTER_UI_TEST(MainMenuTest);
#include "main_menu_test.moc"
