// SPDX-License-Identifier: GPL-3.0-or-later
// Number text against the standard conversions it is built on, over the same values and texts.
// Each measurement has its floor right after it; compare the items per second of each pair.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace {

constexpr std::size_t kValueCount = 1'000'000;

// Whole numbers as the counts and start-up weights give them, and reals across forty decades.
const std::vector<double>& mixedValues() {
  static const std::vector<double> values = [] {
    std::mt19937_64 generator(7);
    std::uniform_int_distribution<int> whole(-10, 9);
    std::uniform_real_distribution<double> decade(-20.0, 20.0);
    std::bernoulli_distribution negative(0.5);
    std::vector<double> result;
    result.reserve(kValueCount);
    for (std::size_t i = 0; i < kValueCount; ++i) {
      if (i % 2 == 0) {
        result.push_back(whole(generator));
      } else {
        const double magnitude = std::pow(10.0, decade(generator));
        result.push_back(negative(generator) ? -magnitude : magnitude);
      }
    }
    return result;
  }();
  return values;
}

std::vector<std::string> generalTextsUnder(char separator) {
  perceptron::setDecimalSeparator(separator);
  std::vector<std::string> result;
  result.reserve(kValueCount);
  for (const double value : mixedValues()) result.push_back(perceptron::generalText(value));
  return result;
}

// With a full stop, the texts that from_chars reads too.
const std::vector<std::string>& generalTexts() {
  static const std::vector<std::string> texts = generalTextsUnder('.');
  return texts;
}

const std::vector<std::string>& commaTexts() {
  static const std::vector<std::string> texts = generalTextsUnder(',');
  return texts;
}

void setItems(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kValueCount));
}

void BM_GeneralText(benchmark::State& state) {
  perceptron::setDecimalSeparator(',');
  const auto& values = mixedValues();
  for (auto _ : state) {
    for (const double value : values) {
      std::string text = perceptron::generalText(value);
      benchmark::DoNotOptimize(text.data());
    }
  }
  setItems(state);
}

void BM_ScientificText(benchmark::State& state) {
  perceptron::setDecimalSeparator(',');
  const auto& values = mixedValues();
  for (auto _ : state) {
    for (const double value : values) {
      std::string text = perceptron::scientificText(value);
      benchmark::DoNotOptimize(text.data());
    }
  }
  setItems(state);
}

// The 18-digit conversion both texts start from.
void BM_ToCharsFloor(benchmark::State& state) {
  const auto& values = mixedValues();
  char text[32];
  for (auto _ : state) {
    for (const double value : values) {
      const auto written =
          std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17);
      benchmark::DoNotOptimize(written.ptr);
      benchmark::ClobberMemory();
    }
  }
  setItems(state);
}

void BM_NumberFromText(benchmark::State& state) {
  const auto& texts = generalTexts();
  perceptron::setDecimalSeparator('.');
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(perceptron::numberFromText(text));
  }
  setItems(state);
}

// The separator of most of the program's users; from_chars cannot read these texts, so the
// floor is the one above.
void BM_NumberFromTextComma(benchmark::State& state) {
  const auto& texts = commaTexts();
  perceptron::setDecimalSeparator(',');
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(perceptron::numberFromText(text));
  }
  setItems(state);
}

void BM_FromCharsFloor(benchmark::State& state) {
  const auto& texts = generalTexts();
  for (auto _ : state) {
    for (const auto& text : texts) {
      double value = 0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
    }
  }
  setItems(state);
}

// The machine is shared: with --benchmark_repetitions the least time of each is the figure to
// compare, as it is the one least disturbed by other work.
double least(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_GeneralText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);
BENCHMARK(BM_ToCharsFloor)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);
BENCHMARK(BM_ScientificText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);
BENCHMARK(BM_NumberFromText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);
BENCHMARK(BM_NumberFromTextComma)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);
BENCHMARK(BM_FromCharsFloor)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);

}  // namespace

BENCHMARK_MAIN();
