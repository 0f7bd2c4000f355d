// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about the chart: its title as its name, a one-sentence summary as
// its description, and the keyboard cursor's point as its value.

#include <QAccessibleWidget>

#include <algorithm>

#include "ui/charts/area_chart.h"
#include "ui/common/drawn_widget_parts.h"

namespace {

class AreaChartAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AreaChartAccessible(AreaChart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return chart()->accessibleName().isEmpty() ? chart()->title() : chart()->accessibleName();
      case QAccessible::Description:
        return chart()->summary();
      case QAccessible::Value:
        return chart()->cursorText();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  // The cursor's place as a number, for readers that take a value as a number only.
  QVariant currentValue() const override {
    const auto index = chart()->cursorIndex();
    return index ? QVariant(*index) : QVariant();
  }
  void setCurrentValue(const QVariant& value) override { chart()->setCursorIndex(value.toInt()); }
  QVariant maximumValue() const override {
    int count = 0;
    for (int s = 1; s <= chart()->seriesCount(); ++s)
      count = std::max(count, static_cast<int>(chart()->points(s).size()));
    return std::max(0, count - 1);
  }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  AreaChart* chart() const { return static_cast<AreaChart*>(widget()); }
};

}  // namespace

void AreaChart::installAccessibleInterface() {
  installAccessibleOnce<AreaChart, AreaChartAccessible>();
}
