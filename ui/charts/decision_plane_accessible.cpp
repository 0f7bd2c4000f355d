// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about the decision plane: its name, a one-sentence summary as its
// description, and the keyboard cursor's example as its value.

#include <QAccessibleWidget>

#include <algorithm>

#include "ui/charts/decision_plane.h"
#include "ui/common/drawn_widget_parts.h"

namespace {

class DecisionPlaneAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit DecisionPlaneAccessible(DecisionPlane* plane)
      : QAccessibleWidget(plane, QAccessible::Chart) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return plane()->accessibleName();
      case QAccessible::Description:
        return plane()->summary();
      case QAccessible::Value:
        return plane()->cursorText();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  // The cursor's example as a number, for readers that take a value as a number only.
  QVariant currentValue() const override {
    const auto index = plane()->cursorIndex();
    return index ? QVariant(*index) : QVariant();
  }
  void setCurrentValue(const QVariant& value) override { plane()->setCursorIndex(value.toInt()); }
  QVariant maximumValue() const override { return std::max(0, plane()->exampleCount() - 1); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  DecisionPlane* plane() const { return static_cast<DecisionPlane*>(widget()); }
};

}  // namespace

void DecisionPlane::installAccessibleInterface() {
  installAccessibleOnce<DecisionPlane, DecisionPlaneAccessible>();
}
