// SPDX-License-Identifier: GPL-3.0-or-later
// The training progress dialog for the keyboard and screen readers.

#include <QCoreApplication>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>

#include "ui/common/accessibility_parts.h"
#include "ui/dialogs/training_progress.h"

// Gives the neuron bar, the cancel button and the dialog the words a screen reader speaks.
// showDialog() calls it once the button has its caption, which is reused here as its name, and
// before the dialog appears.
void TrainingProgress::describeForAccessibility(QDialog& dialog, QProgressBar& neurons,
                                                QPushButton& cancel) {
  describe(&neurons, QCoreApplication::translate("TrainingProgress", "Обученные нейроны"));
  describe(&cancel, cancel.text(),
           QCoreApplication::translate("TrainingProgress", "Останавливает обучение"));
  dialog.setAccessibleDescription(
      QCoreApplication::translate("TrainingProgress", "Нейрон, проход и ошибка обучения"));
}
