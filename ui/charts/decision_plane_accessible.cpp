// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about the decision plane: its name, a one-sentence summary as its
// description, and the keyboard cursor's example as its value.

#include <algorithm>

#include "ui/charts/decision_plane.h"
#include "ui/common/drawn_widget_parts.h"

namespace {

class DecisionPlaneAccessible : public CursorChartAccessible<DecisionPlane> {
 public:
  using CursorChartAccessible::CursorChartAccessible;

  // The cursor's example as a number, for readers that take a value as a number only.
  QVariant currentValue() const override {
    const auto index = chart()->cursorIndex();
    return index ? QVariant(*index) : QVariant();
  }
  void setCurrentValue(const QVariant& value) override { chart()->setCursorIndex(value.toInt()); }
  QVariant maximumValue() const override { return std::max(0, chart()->exampleCount() - 1); }
  QVariant minimumValue() const override { return 0; }
};

}  // namespace

void DecisionPlane::installAccessibleInterface() {
  installAccessibleOnce<DecisionPlane, DecisionPlaneAccessible>();
}
