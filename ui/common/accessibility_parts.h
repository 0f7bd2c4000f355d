// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small pieces the windows' accessibility setup shares: names and descriptions, the Tab
// order, a hook on one kind of event, and focus that comes back after a modal window.

#include <QEvent>
#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;

void describe(QWidget* control, const QString& name, const QString& description = {});

// Tab visits the controls in this order and Shift+Tab in the reverse one.
void chainFocus(const QList<QWidget*>& order);

// Runs `action` after `target` has handled an event of one of the types.
void onEvents(QObject* target, const QList<QEvent::Type>& types, std::function<void()> action);

// While `owner` lives, every modal window hands the focus back on closing to the control that
// had it when the window opened.
void returnFocusAfterModals(QWidget& owner);

// The synapse map and its cell editor, which the main window and the create dialog both have.
void describeSynapseEditor(QWidget* map, QWidget* value, QWidget* row, QWidget* column,
                           const QString& valueLead);

// "Число; дробная часть через «,»" under the separator in force, `lead` in place of "Число".
QString numberDescription(const QString& lead = {});
