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

// Names the window's controls for screen readers, adding a longer description where the caption
// alone says too little, and sets the order in which Tab visits them. The constructor calls it
// last, because it needs the controls of all three pages and looks inside pictureSize.
void WeightsWindow::describeForAccessibility() {
  describe(pages, tr("Рисунки весов"),
           tr("Тепловая карта, нейроны на сетке входов, плоскость решения"));
  describe(scaleChoice, tr("Шкала цветов"),
           tr("До какого |w| цвета набирают силу; вход смещения не в счёт"));
  describe(gridColumns, tr("Столбцов сетки входов"));
  describe(gridRows, tr("Строк сетки входов"));
  describe(gridBias, tr("Последний аксон — вход смещения"));
  describe(ownScales, tr("Своя шкала у каждого нейрона"),
           tr("Каждый рисунок в цветах по весам своего нейрона"));
  describe(planeColouring, tr("Цвет плоскости"),
           tr("По победившему нейрону или по выходу одного нейрона"));
  describe(saveButton, tr("Сохранить рисунок"), tr("Рисунок открытой страницы в файл PNG или SVG"));
  describe(copyButton, tr("Копировать рисунок"), tr("Рисунок открытой страницы в буфер обмена"));
  describe(closeButton, tr("Закрыть"));
  // One chain serves the three pages: heat map, neurons and plane in the order of the tabs, then
  // the shared size fields and buttons. Tab passes over widgets on hidden pages, so only the open
  // page's controls take part. A new control belongs here at the place where it stands in the
  // window.
  chainFocus({pages, scaleChoice, heatMap, gridColumns, gridRows, gridBias, ownScales,
              neuronPictures, planeColouring, plane, pictureSize->kind, pictureSize->width,
              pictureSize->height, saveButton, copyButton, closeButton});
}
