#pragma once

// What the vector kind dialog last answered, kept by the main window: whether the last answer
// was OK, and the kind (1 Input, 2 Output, 3 Result, 4 Transposed; 0 for none) it confirmed.
struct VectorBufferChoice {
  bool BufferConfirmed = false;
  int BufferVectorKind = 0;
};
