// SPDX-License-Identifier: GPL-3.0-or-later
// The training progress dialog for the keyboard and screen readers.

#include <QDialog>
#include <QProgressBar>
#include <QPushButton>

#include "ui/common/accessibility_parts.h"
#include "ui/dialogs/training_progress.h"

void TrainingProgress::describeForAccessibility(QDialog& dialog, QProgressBar& neurons,
                                                QPushButton& cancel) {
  describe(&neurons, QStringLiteral("Обученные нейроны"));
  describe(&cancel, cancel.text(), QStringLiteral("Останавливает обучение"));
  dialog.setAccessibleDescription(QStringLiteral("Нейрон, проход и ошибка обучения"));
}
