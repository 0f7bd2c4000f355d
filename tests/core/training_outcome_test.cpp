// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training_outcome.h"

#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/number_text.h"

namespace perceptron {
namespace {

// Checks the sentence shown when training ends against literal Russian texts. Each case builds an
// outcome by hand from the missed neurons, the stop flag, the stopped neuron, the neuron count and
// the pass limit, so no training runs. The message and complete() are then read from the same
// outcome and must agree.
std::vector<int> neurons(int first, int last) {
  std::vector<int> list(static_cast<std::size_t>(last - first + 1));
  std::iota(list.begin(), list.end(), first);
  return list;
}

struct EndCase {
  const char* name;
  TrainingOutcome outcome;
  std::string message;
};

// Up to ten missed neurons are listed in full; beyond that the rest are counted, so 5 to 1000 is
// 996 neurons, ten named and 986 left over. The word for passes follows Russian plural rules: 22
// takes the form for 2, but 12 does not.
TEST(TrainingEndMessage, NamesWhatWentWrong) {
  setDecimalSeparator(',');
  const EndCase cases[] = {
      {"every neuron trained", {{}, false, 0, 10, 1000000}, ""},
      {"stopped",
       {{}, true, 3, 10, 1000000},
       "Обучение прервано пользователем на нейроне 3 из 10."},
      {"one neuron missed",
       {{4}, false, 0, 10, 1000000},
       "Нейрон 4 не достиг заданной точности за 1000000 проходов."},
      {"ten neurons missed",
       {neurons(1, 10), false, 0, 10, 1000000},
       "Нейроны 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 не достигли заданной точности за 1000000 "
       "проходов."},
      {"more than ten missed",
       {neurons(5, 1000), false, 0, 1000, 1000000},
       "Нейроны 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 и ещё 986 не достигли заданной точности за "
       "1000000 проходов."},
      {"missed, then stopped",
       {{1, 2}, true, 5, 9, 1000000},
       "Обучение прервано пользователем на нейроне 5 из 9. Нейроны 1, 2 не достигли заданной "
       "точности за 1000000 проходов."},
      {"limit of one pass",
       {{2}, false, 0, 2, 1},
       "Нейрон 2 не достиг заданной точности за 1 проход."},
      {"limit of 22 passes",
       {{2}, false, 0, 2, 22},
       "Нейрон 2 не достиг заданной точности за 22 прохода."},
      {"limit of 12 passes",
       {{2}, false, 0, 2, 12},
       "Нейрон 2 не достиг заданной точности за 12 проходов."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(trainingEndMessage(c.outcome), c.message);
    // An empty message must mean complete training, and any message incomplete training.
    EXPECT_EQ(c.outcome.complete(), c.message.empty());
  }
  setDecimalSeparator('.');
}

}  // namespace
}  // namespace perceptron
