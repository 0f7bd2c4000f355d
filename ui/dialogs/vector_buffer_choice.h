// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four vector lists the buffer commands can act on, numbered as the vector kind dialog's
// radio buttons; None before any was clicked.
enum class VectorKind : int { None = 0, Input = 1, Output = 2, Result = 3, Transposed = 4 };

// What the vector kind dialog last answered, kept by the main window: whether the last answer
// was OK, and the kind it confirmed.
struct VectorBufferChoice {
  bool BufferConfirmed = false;
  VectorKind BufferVectorKind = VectorKind::None;
};
