// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every widget the program draws itself does alike: answering Qt's tooltip event with
// the text for the point under the pointer, registering its accessible interface once, and the
// accessible interface of a chart with a keyboard cursor.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>

#include <functional>

class QEvent;
class QFocusEvent;
class QPoint;
class QWidget;

// Whether the focus came by Tab, Shift+Tab or a mnemonic, so that the widget draws its focus
// frame; a click leaves the picture as it was.
bool focusCameFromKeyboard(const QFocusEvent& event);

// For `widget`'s event(): true when `event` was the tooltip event, shown with textAt's text
// for its position, or hidden and ignored where that text is empty.
bool answerToolTip(QWidget& widget, QEvent* event, const std::function<QString(QPoint)>& textAt);

// Registers, on the first call for `Widget`, the factory that gives screen readers an
// `Accessible` for each of its widgets.
template <class Widget, class Accessible>
void installAccessibleOnce() {
  static const bool installed = [] {
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
      if (auto* widget = qobject_cast<Widget*>(object)) return new Accessible(widget);
      return nullptr;
    });
    return true;
  }();
  (void)installed;
}

// What screen readers learn about a drawn chart with a keyboard cursor: its name, the chart's
// summary() as the description and its cursorText() as the value. The cursor's place as a
// number (the value interface's figures) is each chart's own.
template <class Chart>
class CursorChartAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit CursorChartAccessible(Chart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return chart()->accessibleName();
      case QAccessible::Description:
        return chart()->summary();
      case QAccessible::Value:
        return chart()->cursorText();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  QVariant minimumStepSize() const override { return 1; }

 protected:
  Chart* chart() const { return static_cast<Chart*>(widget()); }
};
