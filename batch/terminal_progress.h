// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The progress line of perceptron-batch on a terminal: one line on standard error, rewritten
// in place at most ten times a second, and cleared at the end.

#include <chrono>
#include <cstdio>

#include "core/epoch_training.h"
#include "core/ports.h"

namespace perceptron::batch {

class TerminalProgress : public EpochMonitor {
 public:
  // Silent when `shown` is false (standard error is no terminal, or --quiet).
  TerminalProgress(std::FILE* stream, bool shown, int epochCount)
      : stream_(stream), shown_(shown), epochCount_(epochCount) {}
  ~TerminalProgress() override { finish(); }

  bool working(std::int64_t done, std::int64_t total) override;
  bool epochDone(const EpochFigures& figures) override;
  void finish();

 private:
  std::FILE* stream_;
  bool shown_;
  bool written_ = false;
  int epochCount_;
  std::chrono::steady_clock::time_point next_{};
};

}  // namespace perceptron::batch
