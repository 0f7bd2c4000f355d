// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Starts the separate help program "help.exe", looked up on the program search path, and
// returns at once. A missing or failing help program is not reported: nothing happens.
void startHelpProgram();
