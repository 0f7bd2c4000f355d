#pragma once

// The buffer file that parks one vector list between commands: the list's lines as they
// stand, each ended by CR LF, never parsed here.

#include <string>
#include <string_view>

#include "core/ports.h"

namespace perceptron {

// Resolved against the current folder.
inline constexpr std::string_view kBufferFileName = "buff.txt";

// Replaces the file atomically; FileError "Cannot create file <path>" leaves any old file.
void saveVectorBuffer(const TextList& list, const std::string& path = std::string(kBufferFileName));

// Replaces the list's lines with the file's; FileError "Cannot open file <path>" leaves the
// list unchanged.
void loadVectorBuffer(TextList& list, const std::string& path = std::string(kBufferFileName));

}  // namespace perceptron
