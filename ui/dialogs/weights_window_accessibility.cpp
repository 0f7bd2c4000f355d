// SPDX-License-Identifier: GPL-3.0-or-later
// The weights window for the keyboard and screen readers.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "ui/charts/decision_plane.h"
#include "ui/charts/neuron_pictures.h"
#include "ui/charts/weight_heat_map.h"
#include "ui/common/accessibility_parts.h"
#include "ui/dialogs/weights_window.h"
#include "ui/widgets/picture_size_choice.h"

void WeightsWindow::describeForAccessibility() {
  describe(pages, QStringLiteral("Рисунки весов"),
           QStringLiteral("Тепловая карта, нейроны на сетке входов, плоскость решения"));
  describe(scaleChoice, QStringLiteral("Шкала цветов"),
           QStringLiteral("До какого |w| цвета набирают силу; вход смещения не в счёт"));
  describe(gridColumns, QStringLiteral("Столбцов сетки входов"));
  describe(gridRows, QStringLiteral("Строк сетки входов"));
  describe(gridBias, QStringLiteral("Последний аксон — вход смещения"));
  describe(ownScales, QStringLiteral("Своя шкала у каждого нейрона"),
           QStringLiteral("Каждый рисунок в цветах по весам своего нейрона"));
  describe(planeColouring, QStringLiteral("Цвет плоскости"),
           QStringLiteral("По победившему нейрону или по выходу одного нейрона"));
  describe(saveButton, QStringLiteral("Сохранить рисунок"),
           QStringLiteral("Рисунок открытой страницы в файл PNG или SVG"));
  describe(copyButton, QStringLiteral("Копировать рисунок"),
           QStringLiteral("Рисунок открытой страницы в буфер обмена"));
  describe(closeButton, QStringLiteral("Закрыть"));
  chainFocus({pages, scaleChoice, heatMap, gridColumns, gridRows, gridBias, ownScales,
              neuronPictures, planeColouring, plane, pictureSize->kind, pictureSize->width,
              pictureSize->height, saveButton, copyButton, closeButton});
}
