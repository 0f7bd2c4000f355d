// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Starts the separate help program "help.exe" when the program search path holds one, and
// returns at once; false when there is none (or it could not be started), for the program's
// own help window to show the manual instead.
bool startHelpProgram();
