// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about the neurons' pictures: their name, a sentence on what is shown
// as the description, and the keyboard cursor's neuron as the value.

#include "ui/charts/neuron_pictures.h"
#include "ui/common/drawn_widget_parts.h"

namespace {

class NeuronPicturesAccessible : public CursorChartAccessible<NeuronPictures> {
 public:
  using CursorChartAccessible::CursorChartAccessible;

  // The cursor's neuron as a number, for readers that take a value as a number only.
  QVariant currentValue() const override {
    const auto neuron = chart()->cursorNeuron();
    return neuron ? QVariant(*neuron) : QVariant();
  }
  void setCurrentValue(const QVariant& value) override { chart()->setCursorNeuron(value.toInt()); }
  QVariant maximumValue() const override { return chart()->neuronCount(); }
  QVariant minimumValue() const override { return chart()->neuronCount() > 0 ? 1 : 0; }
};

}  // namespace

void NeuronPictures::installAccessibleInterface() {
  installAccessibleOnce<NeuronPictures, NeuronPicturesAccessible>();
}
