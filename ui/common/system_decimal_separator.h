// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Takes the decimal separator of the user's regional settings into the number texts; a full
// stop where the setting is missing or is not a single-byte character.
void applySystemDecimalSeparator();
