// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about the heat map: its name, a summary of the counts and the
// scale as its description, and the cursor's neuron, axon and weight as its value.

#include <QAccessibleWidget>

#include "ui/charts/weight_heat_map.h"
#include "ui/common/drawn_widget_parts.h"

namespace {

class WeightHeatMapAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit WeightHeatMapAccessible(WeightHeatMap* map)
      : QAccessibleWidget(map, QAccessible::Chart) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return map()->accessibleName();
      case QAccessible::Description:
        return map()->summary();
      case QAccessible::Value:
        return map()->cursorText();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  // The cursor's place as a number, the cells counted row by row from 1, for readers that take
  // a value as a number only.
  QVariant currentValue() const override {
    const auto cell = map()->cursorCell();
    if (!cell) return {};
    return (cell->y() - 1) * map()->axons() + cell->x();
  }
  void setCurrentValue(const QVariant& value) override {
    const int axons = map()->axons();
    const int place = value.toInt();
    if (axons <= 0 || place < 1) return;
    map()->setCursorCell((place - 1) / axons + 1, (place - 1) % axons + 1);
  }
  QVariant maximumValue() const override { return map()->neurons() * map()->axons(); }
  QVariant minimumValue() const override { return map()->neurons() * map()->axons() > 0 ? 1 : 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  WeightHeatMap* map() const { return static_cast<WeightHeatMap*>(widget()); }
};

}  // namespace

void WeightHeatMap::installAccessibleInterface() {
  installAccessibleOnce<WeightHeatMap, WeightHeatMapAccessible>();
}
