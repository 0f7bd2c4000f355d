// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about the neurons' pictures: their name, a sentence on what is shown
// as the description, and the keyboard cursor's neuron as the value.

#include <QAccessibleWidget>

#include "ui/charts/neuron_pictures.h"
#include "ui/common/drawn_widget_parts.h"

namespace {

class NeuronPicturesAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit NeuronPicturesAccessible(NeuronPictures* pictures)
      : QAccessibleWidget(pictures, QAccessible::Chart) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return pictures()->accessibleName();
      case QAccessible::Description:
        return pictures()->summary();
      case QAccessible::Value:
        return pictures()->cursorText();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  // The cursor's neuron as a number, for readers that take a value as a number only.
  QVariant currentValue() const override {
    const auto neuron = pictures()->cursorNeuron();
    return neuron ? QVariant(*neuron) : QVariant();
  }
  void setCurrentValue(const QVariant& value) override {
    pictures()->setCursorNeuron(value.toInt());
  }
  QVariant maximumValue() const override { return pictures()->neuronCount(); }
  QVariant minimumValue() const override { return pictures()->neuronCount() > 0 ? 1 : 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  NeuronPictures* pictures() const { return static_cast<NeuronPictures*>(widget()); }
};

}  // namespace

void NeuronPictures::installAccessibleInterface() {
  installAccessibleOnce<NeuronPictures, NeuronPicturesAccessible>();
}
