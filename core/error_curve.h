// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The |error| of the neuron in training against the pass number, kept thin enough to draw and
// to hold for a million passes: each bucket keeps the least and the greatest |error| of the
// passes it covers, and when the buckets run out, neighbours merge and a bucket covers twice
// as many passes.

#include <cstdint>
#include <vector>

namespace perceptron {

class ErrorCurve {
 public:
  struct Bucket {
    std::int64_t firstPass;
    double least;
    double greatest;
  };

  explicit ErrorCurve(int capacity = 1024) : capacity_(capacity < 2 ? 2 : capacity) {}

  // Starts the curve of another neuron.
  void restart(int neuron);
  // Passes arrive in order, from 1.
  void add(std::int64_t pass, double error);

  int neuron() const { return neuron_; }
  std::int64_t lastPass() const { return lastPass_; }
  std::int64_t passesPerBucket() const { return width_; }
  const std::vector<Bucket>& buckets() const { return buckets_; }

 private:
  void mergeNeighbours();

  int capacity_;
  int neuron_ = 0;
  std::int64_t lastPass_ = 0;
  std::int64_t width_ = 1;
  std::vector<Bucket> buckets_;
};

}  // namespace perceptron
