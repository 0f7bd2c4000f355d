// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The items of the two "S-функция" groups, one per transfer function, in the table's order.

#include <QString>
#include <QStringList>

#include "core/transfer.h"

struct SFunctionCaptions {
  QString mainWindow;
  QString createDialog;  // the dialog spells the tangent out a little further
};

SFunctionCaptions sFunctionCaptions(perceptron::SFunction function);

// The captions of one window, for every selectable function in the group's order.
QStringList sFunctionItems(QString SFunctionCaptions::*window);
