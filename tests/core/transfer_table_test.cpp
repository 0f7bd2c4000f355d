// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/example_set.h"
#include "core/messages.h"
#include "core/training_summary.h"
#include "core/transfer.h"

namespace perceptron {
namespace {

// What each function is known by, and what its targets and its rate bound are.
struct Facts {
  const char* name;
  SFunction function;
  // The targets for an example's own class and for the others; of these functions only tanh has a
  // low level of -1.
  double high;
  double low;
  // Also tells whether a converging rate is expected to exist, since the test uses this one flag
  // for both.
  bool linear;
};
// Written out apart from kTransferFunctions, so a changed row there shows up as a mismatch here.
// Rows are looked up by name, and their order does not matter.
const Facts kFacts[] = {
    {"none", SFunction::None, 1, 0, true},
    {"analytic", SFunction::Analytic, 1, 0, true},
    {"heaviside", SFunction::Heaviside, 1, 0, false},
    {"hysteresis", SFunction::Hysteresis, 1, 0, false},
    {"tanh", SFunction::HyperbolicTangent, 1, -1, false},
    {"sigmoid", SFunction::Sigmoid, 1, 0, false},
};

TEST(TransferTable, EveryFunctionHasItsFacts) {
  // The loop below walks kFacts, so without this a function added to the table alone would go
  // unchecked.
  ASSERT_EQ(kTransferFunctions.size(), std::size(kFacts));
  auto state = std::make_unique<PerceptronState>();
  state->AxonCount = 2;
  // The rate bound is asked of a state with two nonzero inputs, so that whether it exists depends
  // on the function.
  state->InputVector[1] = 1;
  state->InputVector[2] = -2;
  for (const Facts& f : kFacts) {
    SCOPED_TRACE(f.name);
    const TransferFunction* row = transferFunctionNamed(f.name);
    // Fatal, because the row is dereferenced next.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->function, f.function);
    EXPECT_EQ(row->batchName, f.name);
    EXPECT_EQ(row->linear, f.linear);
    EXPECT_EQ(linearTransfer(f.function), f.linear);
    EXPECT_EQ(convergingRatePercent(*state, f.function, false).has_value(), f.linear);
    const TargetLevels levels = targetLevelsFor(f.function);
    EXPECT_EQ(levels.high, f.high);
    EXPECT_EQ(levels.low, f.low);
  }
}

TEST(TransferTable, EveryRowIsFoundByItsNameAndItsValue) {
  for (const TransferFunction& row : kTransferFunctions) {
    SCOPED_TRACE(std::string(row.batchName));
    // Compares addresses, so the lookup must return this very row; a second row with the same name
    // could not pass if the first match were returned.
    EXPECT_EQ(transferFunctionNamed(row.batchName), &row);
    EXPECT_EQ(transferFunction(row.function), &row);
  }
}

TEST(TransferTable, NoTwoRowsShareANameOrAValue) {
  // Takes each pair once by starting b after a: six rows make 15 pairs.
  for (std::size_t a = 0; a < kTransferFunctions.size(); ++a)
    for (std::size_t b = a + 1; b < kTransferFunctions.size(); ++b) {
      SCOPED_TRACE(std::string(kTransferFunctions[a].batchName) + " and " +
                   std::string(kTransferFunctions[b].batchName));
      EXPECT_NE(kTransferFunctions[a].batchName, kTransferFunctions[b].batchName);
      EXPECT_NE(kTransferFunctions[a].function, kTransferFunctions[b].function);
    }
}

// A name is taken only as it is written, and a value outside the table has no row: its
// targets are 1 and 0, and it has no rate bound.
TEST(TransferTable, WhatIsNotInTheTableIsNotFound) {
  for (const char* name : {"relu", "", "Heaviside", "tanh ", "hyperbolic", "none,"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(transferFunctionNamed(name), nullptr);
  }
  // The group's functions have the values 0 to 4, so 5 is the first one past them.
  for (const int value : {-2, 5, 6, 1000}) {
    SCOPED_TRACE(value);
    const auto function = static_cast<SFunction>(value);
    EXPECT_EQ(transferFunction(function), nullptr);
    EXPECT_FALSE(linearTransfer(function));
    EXPECT_EQ(targetLevelsFor(function).high, 1);
    EXPECT_EQ(targetLevelsFor(function).low, 0);
  }
}

// The group's items are every row but None, numbered from 0 in the table's order.
TEST(TransferTable, TheGroupOffersEveryFunctionButNone) {
  ASSERT_EQ(kSFunctions.size(), kTransferFunctions.size() - 1);
  for (std::size_t k = 0; k < kSFunctions.size(); ++k) {
    // An item's index can thus be cast straight to its SFunction: item 0 is analytic, item 4
    // sigmoid. Reordering the table breaks this unless the values move too.
    EXPECT_EQ(static_cast<int>(kSFunctions[k]), static_cast<int>(k));
    // The shift by one holds because None is the first row.
    EXPECT_EQ(kSFunctions[k], kTransferFunctions[k + 1].function);
  }
}

TEST(TransferTable, TheBatchHelpNamesTheFunctionsInOrder) {
  EXPECT_EQ(transferFunctionNames(), "none, analytic, heaviside, hysteresis, tanh, sigmoid");
  const std::string usage = messages::batchUsage(transferFunctionNames());
  // The fragment includes the line break and the indent of the second line, so a longer list of
  // names that wraps elsewhere fails here too.
  EXPECT_NE(usage.find("\n      --function=ИМЯ     none, analytic, heaviside, hysteresis, tanh, "
                       "sigmoid\n                         (heaviside); в файле .prc функция не "
                       "хранится\n"),
            std::string::npos)
      << usage;
}

}  // namespace
}  // namespace perceptron
