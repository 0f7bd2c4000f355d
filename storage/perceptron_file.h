// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The file commands after their dialogs: the window asks for the file name (and, for Save,
// the confirmation) and then calls one of these. Failures are FileError, ConversionError,
// FloatingPointError or CountError with their finished messages.

#include <functional>
#include <string>

#include "core/perceptron_state.h"
#include "core/ports.h"
#include "storage/current_file.h"

namespace perceptron {

// Loads `chosen` into the synapse map and reads the perceptron from it. When the file cannot
// be read the map is left empty; when it does not parse the map shows the loaded text. In
// both cases the state is unchanged, while the open dialog's name is kept for a later Save.
void openPerceptronFile(PerceptronState& state, TextList& map, CurrentFile& file,
                        const std::string& chosen);

// The same for a caller that keeps a copy of the weights anyway (the window's undo): the file's
// weights are read straight into the state, and when the text does not parse `putBack` is
// called to put the weights as they were before the error reaches the caller.
void openPerceptronFile(PerceptronState& state, TextList& map, CurrentFile& file,
                        const std::string& chosen, const std::function<void()>& putBack);

// Composes the text in the synapse map and writes it to `chosen`, replacing any file there.
void saveAsPerceptronFile(const PerceptronState& state, TextList& map, CurrentFile& file,
                          const std::string& chosen);

// Composes the text in the synapse map and writes it to the file last opened or saved as.
void savePerceptronFile(const PerceptronState& state, TextList& map, CurrentFile& file);

}  // namespace perceptron
