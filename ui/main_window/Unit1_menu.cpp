// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar, built from one table: every menu and item once, in the order
// shown, with its caption, its mnemonic letter, its name, its handler and its keys. A new item
// is a row here over its member and its slot in TForm1.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "ui/charts/competence_chart.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/menu_mnemonics.h"

namespace {

constexpr QKeyCombination kNoMenuKey = QKeyCombination::fromCombined(0);

// A menu's title, an item of the menu above it, or a line between two items.
struct MenuRow {
  enum Kind { Menu, Item, Separator } kind;
  // "&" goes before the mnemonic letter; a caption without one gets the first letter still
  // free in its menu.
  const char* caption = nullptr;
  const char* name = nullptr;  // the item's objectName, the same as its member's name
  QAction* TForm1::*action = nullptr;
  void (TForm1::*handler)() = nullptr;
  QKeyCombination key = kNoMenuKey;
  QKeyCombination otherKey = kNoMenuKey;
};

constexpr MenuRow menuTitle(const char* title) { return {MenuRow::Menu, title}; }

constexpr MenuRow menuItem(QAction* TForm1::*action, const char* name, const char* caption,
                           void (TForm1::*handler)(), QKeyCombination key = kNoMenuKey,
                           QKeyCombination otherKey = kNoMenuKey) {
  return {MenuRow::Item, caption, name, action, handler, key, otherKey};
}

constexpr MenuRow menuSeparator() { return {MenuRow::Separator}; }

// Letters chosen so that no two in one menu share a key on either the Russian or the Latin
// layout. The captions are Russian; their English, with letters of its own and unique per menu
// as well, is in translations/ under the context TForm1.
constexpr MenuRow kMenuBar[] = {
    menuTitle(QT_TRANSLATE_NOOP("TForm1", "&Перцептрон")),
    menuItem(&TForm1::N2, "N2", QT_TRANSLATE_NOOP("TForm1", "&Создать"), &TForm1::N2Click,
             Qt::CTRL | Qt::Key_N),
    menuItem(&TForm1::N3, "N3", QT_TRANSLATE_NOOP("TForm1", "&Открыть"), &TForm1::N3Click,
             Qt::CTRL | Qt::Key_O),
    menuItem(&TForm1::N4, "N4", QT_TRANSLATE_NOOP("TForm1", "Со&хранить"), &TForm1::N4Click,
             Qt::Key_F2),
    menuItem(&TForm1::N5, "N5", QT_TRANSLATE_NOOP("TForm1", "Сохранить &как"), &TForm1::N5Click,
             Qt::CTRL | Qt::Key_S),
    menuSeparator(),
    menuItem(&TForm1::ExportWeights1, "ExportWeights1",
             QT_TRANSLATE_NOOP("TForm1", "&Экспорт весов…"), &TForm1::ExportWeights1Click),
    menuItem(&TForm1::ImportWeights1, "ImportWeights1",
             QT_TRANSLATE_NOOP("TForm1", "&Импорт весов…"), &TForm1::ImportWeights1Click),
    menuItem(&TForm1::ExportPython1, "ExportPython1",
             QT_TRANSLATE_NOOP("TForm1", "Экспорт в &Python…"), &TForm1::ExportPython1Click),
    menuSeparator(),
    menuItem(&TForm1::N7, "N7", QT_TRANSLATE_NOOP("TForm1", "&Выход"), &TForm1::N7Click),

    menuTitle(QT_TRANSLATE_NOOP("TForm1", "Пр&авка")),
    menuItem(&TForm1::Undo1, "Undo1", QT_TRANSLATE_NOOP("TForm1", "&Отменить"), &TForm1::Undo1Click,
             Qt::CTRL | Qt::Key_Z),
    menuItem(&TForm1::Redo1, "Redo1", QT_TRANSLATE_NOOP("TForm1", "&Повторить"),
             &TForm1::Redo1Click, Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z),

    menuTitle(QT_TRANSLATE_NOOP("TForm1", "&Вычисления")),
    menuItem(&TForm1::N18, "N18", QT_TRANSLATE_NOOP("TForm1", "&Вычислить"), &TForm1::N18Click,
             Qt::Key_F9),
    menuItem(&TForm1::N19, "N19", QT_TRANSLATE_NOOP("TForm1", "&Обучить"), &TForm1::N19Click,
             Qt::Key_F8),
    menuItem(&TForm1::TrainOnSet1, "TrainOnSet1",
             QT_TRANSLATE_NOOP("TForm1", "Обучить на &наборе…"), &TForm1::TrainOnSet1Click,
             Qt::CTRL | Qt::Key_F8),
    menuItem(&TForm1::N20, "N20", QT_TRANSLATE_NOOP("TForm1", "&Сравнить"), &TForm1::N20Click,
             Qt::Key_F10),

    menuTitle(QT_TRANSLATE_NOOP("TForm1", "&Буфер")),
    menuItem(&TForm1::N10, "N10", QT_TRANSLATE_NOOP("TForm1", "Загрузить &в буфер"),
             &TForm1::N10Click, Qt::Key_F3),
    menuItem(&TForm1::N11, "N11", QT_TRANSLATE_NOOP("TForm1", "Загрузить &из буфера"),
             &TForm1::N11Click, Qt::Key_F4),

    menuTitle(QT_TRANSLATE_NOOP("TForm1", "&Обновить")),
    menuItem(&TForm1::Resvec1, "Resvec1", QT_TRANSLATE_NOOP("TForm1", "&Resvec"),
             &TForm1::Resvec1Click),

    menuTitle(QT_TRANSLATE_NOOP("TForm1", "&Диаграмма")),
    menuItem(&TForm1::SaveChart1, "SaveChart1",
             QT_TRANSLATE_NOOP("TForm1", "&Сохранить диаграмму…"), &TForm1::SaveChart1Click),
    menuItem(&TForm1::CopyChart1, "CopyChart1",
             QT_TRANSLATE_NOOP("TForm1", "&Копировать диаграмму"), &TForm1::CopyChart1Click),
    menuItem(&TForm1::CopyChartSized1, "CopyChartSized1",
             QT_TRANSLATE_NOOP("TForm1", "Копировать диаграмму в &размере…"),
             &TForm1::CopyChartSized1Click),
    menuSeparator(),
    // The chart resets itself; connectHandlers connects the item to it.
    menuItem(&TForm1::ResetChartZoom1, "ResetChartZoom1",
             QT_TRANSLATE_NOOP("TForm1", "&Исходный масштаб"), nullptr),
    menuSeparator(),
    menuItem(&TForm1::Weights1, "Weights1", QT_TRANSLATE_NOOP("TForm1", "&Веса перцептрона…"),
             &TForm1::Weights1Click, Qt::Key_F7),

    menuTitle(QT_TRANSLATE_NOOP("TForm1", "&Справка")),
    menuItem(&TForm1::N14, "N14", QT_TRANSLATE_NOOP("TForm1", "&Справка"), &TForm1::N14Click,
             Qt::Key_F1),
    menuSeparator(),
    menuItem(&TForm1::N16, "N16", QT_TRANSLATE_NOOP("TForm1", "&О программе"), &TForm1::N16Click),
};

// Every caption of the table is shown through here, in the program's language.
QString shownMenuCaption(const char* caption) {
  return QCoreApplication::translate("TForm1", caption);
}

QList<QKeySequence> menuKeys(const MenuRow& row) {
  QList<QKeySequence> keys;
  for (const QKeyCombination key : {row.key, row.otherKey})
    if (key != kNoMenuKey) keys.append(QKeySequence(key));
  return keys;
}

}  // namespace

void TForm1::buildMenu() {
  QMenu* current = nullptr;
  for (const MenuRow& row : kMenuBar) {
    switch (row.kind) {
      case MenuRow::Menu:
        current = menuBar()->addMenu(shownMenuCaption(row.caption));
        break;
      case MenuRow::Separator:
        current->addSeparator();
        break;
      case MenuRow::Item: {
        QAction* action = current->addAction(shownMenuCaption(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        action->setShortcuts(menuKeys(row));
        action->setShortcutContext(Qt::ApplicationShortcut);
        if (row.handler != nullptr) connect(action, &QAction::triggered, this, row.handler);
        this->*row.action = action;
        break;
      }
    }
  }
  assignMnemonics(*menuBar());
  updateUndoActions();
  Chart1->setContextActions({SaveChart1, CopyChart1, ResetChartZoom1});
}
