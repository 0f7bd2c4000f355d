// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/drawn_widget_parts.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

bool focusCameFromKeyboard(const QFocusEvent& event) {
  const Qt::FocusReason reason = event.reason();
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

bool answerToolTip(QWidget& widget, QEvent* event, const std::function<QString(QPoint)>& textAt) {
  if (event->type() != QEvent::ToolTip) return false;
  auto* help = static_cast<QHelpEvent*>(event);
  const QString text = textAt(help->pos());
  if (text.isEmpty()) {
    // Takes down a tip still showing for an earlier point.
    QToolTip::hideText();
    // The caller sees the event as handled, yet ignoring it lets Qt offer it to the parent widget.
    event->ignore();
  } else {
    // textAt takes widget coordinates, while showText places the tip in screen ones.
    QToolTip::showText(help->globalPos(), text, &widget);
  }
  return true;
}
