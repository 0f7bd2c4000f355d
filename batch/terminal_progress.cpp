// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/terminal_progress.h"

#include <string>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/set_evaluation.h"

namespace perceptron::batch {

// Draws the progress line, limits how often it is redrawn and clears it. working() skips calls
// until 100 ms after the last drawing, epochDone() updates the epoch count it uses, and finish()
// erases the line.
bool TerminalProgress::working(std::int64_t done, std::int64_t total) {
  if (!shown_ || total <= 0) return true;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_) return true;
  next_ = now + std::chrono::milliseconds(100);
  // The epoch is estimated from the work done. With a total of 300 and 3 epochs, 150 gives epoch
  // 2; 300 gives 4, which the limit below brings back to 3.
  const std::int64_t perEpoch = epochCount_ > 0 ? total / epochCount_ : total;
  const int epoch = perEpoch > 0 ? static_cast<int>(done / perEpoch) + 1 : 1;
  const std::string line = messages::batchProgress(
      integerText(std::min(epoch, std::max(epochCount_, 1))), integerText(epochCount_),
      percentText(static_cast<double>(done) / static_cast<double>(total)));
  std::fprintf(stream_, "\r\033[K%s", line.c_str());
  std::fflush(stream_);
  written_ = true;
  return true;
}

bool TerminalProgress::epochDone(const EpochFigures& figures) {
  epochCount_ = figures.epochCount;
  return true;
}

void TerminalProgress::finish() {
  // Makes repeated calls harmless, such as the destructor's after an explicit one.
  if (!written_) return;
  std::fprintf(stream_, "\r\033[K");
  std::fflush(stream_);
  written_ = false;
}

}  // namespace perceptron::batch
