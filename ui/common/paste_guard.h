// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Guards the one-line fields of a window against pasting clipboard data that holds no text,
// as an X desktop hands out when nobody owns the clipboard: Ctrl+V, Shift+Insert and a middle
// click then do nothing. Copied text pastes as before.

class QWidget;

// Every QLineEdit below `window`, those inside spin boxes included.
void guardPasteInFields(QWidget& window);
