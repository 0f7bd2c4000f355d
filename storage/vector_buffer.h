// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The buffer file that parks one vector list between commands: the list's lines as they
// stand, each ended by CR LF, never parsed here.

#include <string>
#include <string_view>

#include "core/ports.h"

namespace perceptron {

// Resolved against the current folder.
inline constexpr std::string_view kBufferFileName = "buff.txt";

// The name is fixed and the folder may be shared, so a symbolic link under it is never followed:
// saving and loading both fail with a FileError that says so, and change nothing.

// Replaces the file atomically; FileError "Cannot create file <path>: <reason>" leaves any old
// file.
void saveVectorBuffer(const TextList& list, const std::string& path = std::string(kBufferFileName));

// Replaces the list's lines with the file's; FileError "Cannot open file <path>: <reason>", or
// SizeError for a file beyond the bounds of a vector list, leaves the list unchanged.
void loadVectorBuffer(TextList& list, const std::string& path = std::string(kBufferFileName));

}  // namespace perceptron
