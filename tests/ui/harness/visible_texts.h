// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text a window shows or tells a screen reader: titles, captions, items, tooltips, status
// tips, accessible names and descriptions, and what the drawn widgets' accessible interfaces
// say. The language tests check them: no Cyrillic letter under English, today's texts under
// Russian. Each line is "object path | what | text", in the order of the widget tree, so that a
// difference names the control.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

#include <functional>

namespace visible_texts {

inline bool hasCyrillic(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x0400 && c.unicode() <= 0x052F) return true;
  return false;
}

// The lines of `texts` that hold a Cyrillic letter.
inline QStringList cyrillicLines(const QStringList& texts) {
  QStringList found;
  for (const QString& line : texts)
    if (hasCyrillic(line)) found.append(line);
  return found;
}

namespace detail {

inline QString pathOf(const QObject* object, const QObject* root) {
  QStringList parts;
  for (const QObject* o = object; o != nullptr; o = o->parent()) {
    parts.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                            : o->objectName());
    if (o == root) break;
  }
  return parts.join(u'/');
}

struct Collector {
  const QObject* root;
  QStringList lines;

  void add(const QObject* object, const char* what, const QString& text) {
    if (text.trimmed().isEmpty()) return;
    lines.append(pathOf(object, root) + QStringLiteral(" | ") + QLatin1String(what) +
                 QStringLiteral(" | ") + text);
  }

  void addAction(const QObject* owner, QAction* action) {
    if (action->isSeparator()) return;
    const QString path = pathOf(owner, root) + u'/' +
                         (action->objectName().isEmpty() ? action->text() : action->objectName());
    auto line = [&](const char* what, const QString& text) {
      if (!text.trimmed().isEmpty())
        lines.append(path + QStringLiteral(" | ") + QLatin1String(what) + QStringLiteral(" | ") +
                     text);
    };
    line("action", action->text());
    if (action->toolTip() != QString(action->text()).remove(u'&')) line("action tip", action->toolTip());
    line("action status", action->statusTip());
    line("action what's this", action->whatsThis());
  }

  // A menu's title is its action's text, listed where the action is; its items are listed once,
  // where the widget walk meets the menu.
  void addMenu(QMenu* menu) {
    for (QAction* action : menu->actions()) addAction(menu, action);
  }

  void addModel(const QObject* view, const QAbstractItemModel* model) {
    if (model == nullptr) return;
    for (int c = 0; c < model->columnCount(); ++c)
      add(view, "column", model->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < model->rowCount(); ++r) {
      add(view, "row", model->headerData(r, Qt::Vertical).toString());
      for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex index = model->index(r, c);
        add(view, "cell", model->data(index).toString());
        add(view, "cell tip", model->data(index, Qt::ToolTipRole).toString());
      }
    }
  }

  void addAccessible(const QObject* object, QAccessibleInterface* node, int depth) {
    if (node == nullptr || depth > 3) return;
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (child == nullptr || child->object() != nullptr) continue;  // widgets speak for themselves
      add(object, "accessible part", child->text(QAccessible::Name));
      add(object, "accessible part description", child->text(QAccessible::Description));
      addAccessible(object, child, depth + 1);
    }
  }

  void addWidget(QWidget* widget) {
    if (widget->isWindow()) add(widget, "title", widget->windowTitle());
    add(widget, "tooltip", widget->toolTip());
    add(widget, "status tip", widget->statusTip());
    add(widget, "what's this", widget->whatsThis());
    if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget)) {
      add(widget, "accessible name", node->text(QAccessible::Name));
      add(widget, "accessible description", node->text(QAccessible::Description));
      addAccessible(widget, node, 0);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) add(widget, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(widget, "text", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) add(widget, "title", group->title());
    if (auto* tabs = qobject_cast<QTabWidget*>(widget))
      for (int i = 0; i < tabs->count(); ++i) {
        add(widget, "tab", tabs->tabText(i));
        add(widget, "tab tip", tabs->tabToolTip(i));
      }
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < combo->count(); ++i) add(widget, "item", combo->itemText(i));
    if (auto* line = qobject_cast<QLineEdit*>(widget)) add(widget, "placeholder", line->placeholderText());
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      add(widget, "prefix", spin->prefix());
      add(widget, "suffix", spin->suffix());
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
      add(widget, "special value", spin->specialValueText());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
      add(widget, "placeholder", plain->placeholderText());
      if (plain->isReadOnly()) add(widget, "text", plain->toPlainText());
    }
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
      add(widget, "placeholder", rich->placeholderText());
      if (rich->isReadOnly()) add(widget, "text", rich->toPlainText());
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) addModel(widget, view->model());
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
      addMenu(menu);
      return;
    }
    for (QAction* action : widget->actions()) addAction(widget, action);
  }
};

}  // namespace detail

// The texts of `root` and of every widget below it, hidden ones included (a hidden page is shown
// by a click).
inline QStringList of(QWidget* root) {
  detail::Collector collector{root, {}};
  collector.addWidget(root);
  for (QWidget* widget : root->findChildren<QWidget*>()) collector.addWidget(widget);
  return collector.lines;
}

}  // namespace visible_texts
