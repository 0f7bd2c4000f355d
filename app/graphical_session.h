// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the editor can show a window, asked before Qt tries and aborts.

// False when the platform Qt would pick needs a display that the environment does not name:
// xcb without DISPLAY, Wayland without WAYLAND_DISPLAY. A platform that needs none (offscreen,
// vnc, eglfs …), chosen with QT_QPA_PLATFORM or -platform, counts as a session.
bool graphicalSessionNamed(int argc, char** argv);

// Prints the one line of kNoGraphicalSession on standard error.
void reportNoGraphicalSession();

// Between these two calls (around the QApplication's construction), a display that is named but
// cannot be reached ends the program with that line and exit code 1 instead of Qt's abort; Qt's
// own messages of the attempt are passed on only when it succeeds.
void startCatchingPlatformFailure();
void stopCatchingPlatformFailure();
