// SPDX-License-Identifier: GPL-3.0-or-later
// The help window for the keyboard and screen readers.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

#include "ui/common/accessibility_parts.h"
#include "ui/dialogs/help_window.h"

void HelpWindow::describeForAccessibility() {
  describe(this, QStringLiteral("Справка"),
           QStringLiteral("Руководство пользователя: содержание, поиск, назад и вперёд"));
  describe(backButton, QStringLiteral("Назад"), QStringLiteral("К прежнему месту руководства"));
  describe(forwardButton, QStringLiteral("Вперёд"));
  describe(searchField, QStringLiteral("Поиск в руководстве"),
           QStringLiteral("Enter или F3 — следующее место, Shift+Enter или Shift+F3 — прежнее"));
  describe(previousButton, QStringLiteral("Найти ранее"));
  describe(nextButton, QStringLiteral("Найти далее"));
  describe(searchState, QStringLiteral("Итог поиска"));
  describe(contents, QStringLiteral("Содержание"),
           QStringLiteral("Разделы руководства; Enter открывает раздел"));
  describe(page, QStringLiteral("Текст руководства"));
  chainFocus({backButton, forwardButton, searchField, previousButton, nextButton, contents, page});
}
