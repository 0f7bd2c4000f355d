// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers learn about the two widgets the editor draws itself: the chart (its
// title, a one-sentence summary and the keyboard cursor's point as its value) and the text
// view (its lines as read-only text, the current line as its value and caret).

// Registers the interfaces with Qt's accessibility; repeated calls do nothing more.
void installAccessibleWidgets();
