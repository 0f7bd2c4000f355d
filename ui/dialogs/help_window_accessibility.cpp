// SPDX-License-Identifier: GPL-3.0-or-later
// The help window for the keyboard and screen readers.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

#include "ui/common/accessibility_parts.h"
#include "ui/dialogs/help_window.h"

// Gives the help window's controls the names and descriptions that screen readers speak, then
// fixes the Tab order. It relies on build() having run, because the control pointers are null
// before that. searchState is named but left out of the focus chain: it only shows text and takes
// no keys.
void HelpWindow::describeForAccessibility() {
  describe(this, tr("Справка"), tr("Руководство пользователя: содержание, поиск, назад и вперёд"));
  describe(backButton, tr("Назад"), tr("К прежнему месту руководства"));
  describe(forwardButton, tr("Вперёд"));
  describe(searchField, tr("Поиск в руководстве"),
           tr("Enter или F3 — следующее место, Shift+Enter или Shift+F3 — прежнее"));
  describe(previousButton, tr("Найти ранее"));
  describe(nextButton, tr("Найти далее"));
  describe(searchState, tr("Итог поиска"));
  describe(contents, tr("Содержание"), tr("Разделы руководства; Enter открывает раздел"));
  describe(page, tr("Текст руководства"));
  chainFocus({backButton, forwardButton, searchField, previousButton, nextButton, contents, page});
}
