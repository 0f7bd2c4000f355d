// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/accessibility_parts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/number_text.h"

namespace {

class EventHook : public QObject {
 public:
  EventHook(QObject* target, const QList<QEvent::Type>& types, std::function<void()> action)
      : QObject(target), types_(types), action_(std::move(action)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The filter runs before the target; the action waits until the target is done.
    if (types_.contains(event->type()))
      QMetaObject::invokeMethod(
          this, [this] { action_(); }, Qt::QueuedConnection);
    return false;
  }

 private:
  QList<QEvent::Type> types_;
  std::function<void()> action_;
};

// The menu bar and the menus hold the focus only while the keyboard walks them.
bool isMenu(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) != nullptr ||
         qobject_cast<const QMenu*>(widget) != nullptr;
}

class FocusReturn : public QObject {
 public:
  explicit FocusReturn(QWidget& owner) : QObject(&owner) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now != nullptr && !isMenu(now)) lastControl_ = now;
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr || !window->isWindow() || !window->isModal()) return false;
    if (type == QEvent::Show) {
      QWidget* focused = QApplication::focusWidget();
      // A window opened from a menu hands the focus back to the control the menu was entered
      // from: the menu bar takes no keys once its keyboard walk is over.
      if (isMenu(focused) && lastControl_ && lastControl_->window() == focused->window())
        focused = lastControl_;
      // A window that follows straight on one just closed (the report of a training after its
      // progress window) hands the focus back in its place.
      if ((focused == nullptr || !focused->isVisible()) && returning_) focused = returning_;
      if (focused != nullptr && focused->window() != window) had_.insert(window, focused);
      return false;
    }
    // Once the closing is done, as the window below may be activated only afterwards. A
    // handler that puts the focus somewhere on purpose after the box has gone has its way;
    // where the focus went while the box was up does not count (the menu bar ending its
    // keyboard walk hands it to the control it remembers from the walk's start).
    if (QPointer<QWidget> focused = had_.take(window)) {
      returning_ = focused;
      const QPointer<QWidget> atClosing = focused->window()->focusWidget();
      QTimer::singleShot(0, this, [this, focused, atClosing] {
        if (returning_ == focused) returning_ = nullptr;
        if (!focused) return;
        QWidget* below = focused->window();
        // Another modal window has come up meanwhile; the focus waits for its closing.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != below) return;
        QWidget* now = below->focusWidget();
        const bool movedSince = now != nullptr && now != atClosing && !isMenu(now);
        if ((movedSince && now != focused) || !focused->isVisible() || !focused->isEnabled())
          return;
        // The bar ends its walk first, or it would hand the focus on once it loses it.
        if (isMenu(now)) now->clearFocus();
        if (!below->isActiveWindow()) below->activateWindow();
        focused->setFocus(Qt::OtherFocusReason);
      });
    }
    return false;
  }

 private:
  QHash<QObject*, QPointer<QWidget>> had_;
  QPointer<QWidget> lastControl_;
  // The control a window just closed hands the focus back to, until it has it.
  QPointer<QWidget> returning_;
};

}  // namespace

void describe(QWidget* control, const QString& name, const QString& description) {
  control->setAccessibleName(name);
  if (!description.isEmpty()) control->setAccessibleDescription(description);
}

void chainFocus(const QList<QWidget*>& order) {
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void onEvents(QObject* target, const QList<QEvent::Type>& types, std::function<void()> action) {
  new EventHook(target, types, std::move(action));
}

void returnFocusAfterModals(QWidget& owner) { new FocusReturn(owner); }

void describeSynapseEditor(QWidget* map, QWidget* value, QWidget* row, QWidget* column,
                           const QString& valueLead) {
  describe(
      map, QCoreApplication::translate("AccessibilityParts", "Карта синапсов"),
      QCoreApplication::translate("AccessibilityParts",
                                  "Enter или двойной щелчок показывает веса, строка на нейрон; "
                                  "стрелки вверх и вниз переходят по строкам"));
  describe(value, QCoreApplication::translate("AccessibilityParts", "Вес синапса"),
           numberDescription(valueLead));
  describe(row, QCoreApplication::translate("AccessibilityParts", "Строка синапса"),
           QCoreApplication::translate("AccessibilityParts", "Номер нейрона, от 1 до 1000"));
  describe(column, QCoreApplication::translate("AccessibilityParts", "Столбец синапса"),
           QCoreApplication::translate("AccessibilityParts", "Номер аксона, от 1 до 1000"));
}

QString numberDescription(const QString& lead) {
  const QString fraction =
      QCoreApplication::translate("AccessibilityParts", "дробная часть через «%1»")
          .arg(QChar::fromLatin1(perceptron::decimalSeparator()));
  return (lead.isEmpty() ? QCoreApplication::translate("AccessibilityParts", "Число") : lead) +
         QStringLiteral("; ") + fraction;
}
