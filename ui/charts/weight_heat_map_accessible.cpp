// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about the heat map: its name, a summary of the counts and the
// scale as its description, and the cursor's neuron, axon and weight as its value.

#include "ui/charts/weight_heat_map.h"
#include "ui/common/drawn_widget_parts.h"

namespace {

class WeightHeatMapAccessible : public CursorChartAccessible<WeightHeatMap> {
 public:
  using CursorChartAccessible::CursorChartAccessible;

  // The cursor's place as a number, the cells counted row by row from 1, for readers that take
  // a value as a number only.
  QVariant currentValue() const override {
    const auto cell = chart()->cursorCell();
    if (!cell) return {};
    return (cell->y() - 1) * chart()->axons() + cell->x();
  }
  void setCurrentValue(const QVariant& value) override {
    const int axons = chart()->axons();
    const int place = value.toInt();
    if (axons <= 0 || place < 1) return;
    chart()->setCursorCell((place - 1) / axons + 1, (place - 1) % axons + 1);
  }
  QVariant maximumValue() const override { return chart()->neurons() * chart()->axons(); }
  QVariant minimumValue() const override {
    return chart()->neurons() * chart()->axons() > 0 ? 1 : 0;
  }
};

}  // namespace

void WeightHeatMap::installAccessibleInterface() {
  installAccessibleOnce<WeightHeatMap, WeightHeatMapAccessible>();
}
