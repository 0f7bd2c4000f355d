/*
 * Gives widgets the names, descriptions, tab order and focus behaviour that screen reader and
 * keyboard users depend on. Two private event filters do the lasting work: one runs an action
 * after chosen events of a single object, the other watches the whole application and gives the
 * focus back when a modal window hides. Both are created without keeping a pointer, because the
 * parent object owns and deletes them.
 */
#include "ui/accessibility_parts.h"

#include <QApplication>
#include <QHash>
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
  // The queued call is bound to this object, so it is dropped if the target, and the hook with it,
  // is deleted first.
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

class FocusReturn : public QObject {
 public:
  // Filtering on the application shows the events of windows other than the owner too; the owner
  // only limits the filter's lifetime.
  explicit FocusReturn(QWidget& owner) : QObject(&owner) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr || !window->isWindow() || !window->isModal()) return false;
    if (type == QEvent::Show) {
      // Stored by the opening window, so nested modal windows each remember their own widget. A
      // focus already inside that window is not recorded.
      QWidget* focused = QApplication::focusWidget();
      if (focused != nullptr && focused->window() != window) had_.insert(window, focused);
      return false;
    }
    // Once the closing is done: the window below may be activated only afterwards, and a
    // handler that puts the focus somewhere on purpose after the box has its way.
    if (QPointer<QWidget> focused = had_.take(window))
      QTimer::singleShot(0, focused, [focused] {
        QWidget* below = focused->window();
        const QWidget* now = below->focusWidget();
        // Gives up when the window below has meanwhile moved its focus to another widget, or the
        // remembered one is hidden or disabled.
        if ((now != nullptr && now != focused) || !focused->isVisible() || !focused->isEnabled())
          return;
        if (!below->isActiveWindow()) below->activateWindow();
        focused->setFocus(Qt::OtherFocusReason);
      });
    return false;
  }

 private:
  QHash<QObject*, QPointer<QWidget>> had_;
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
  describe(map, QStringLiteral("Карта синапсов"),
           QStringLiteral("Enter или двойной щелчок показывает веса, строка на нейрон; "
                          "стрелки вверх и вниз переходят по строкам"));
  describe(value, QStringLiteral("Вес синапса"), numberDescription(valueLead));
  describe(row, QStringLiteral("Строка синапса"), QStringLiteral("Номер нейрона, от 1 до 1000"));
  describe(column, QStringLiteral("Столбец синапса"), QStringLiteral("Номер аксона, от 1 до 1000"));
}

QString numberDescription(const QString& lead) {
  // The separator is read at the moment of the call, so a description already set does not follow
  // a later change.
  const QString fraction = QStringLiteral("дробная часть через «%1»")
                               .arg(QChar::fromLatin1(perceptron::decimalSeparator()));
  return (lead.isEmpty() ? QStringLiteral("Число") : lead) + QStringLiteral("; ") + fraction;
}
