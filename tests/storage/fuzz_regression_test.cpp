// SPDX-License-Identifier: GPL-3.0-or-later
// Files the fuzz target for the perceptron reader ran into, kept with the outcome each must
// have: a file that fails leaves the perceptron exactly as it was, one that opens writes back
// to text that opens as the same perceptron.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "storage/line_file.h"
#include "storage/perceptron_text.h"
#include "tests/support/malformed_files.h"
#include "tests/support/memory_text_list.h"
#include "tests/support/state_assertions.h"

namespace perceptron {
namespace {

using namespace std::string_literals;
using testing::copyOf;
using testing::expectEachRefused;
using testing::makePattern;
using testing::MalformedFile;
using testing::MemoryTextList;
using testing::sameStoredState;

class FuzzRegressionTest : public ::testing::Test {
 protected:
  void TearDown() override { setDecimalSeparator('.'); }

  // The file's bytes as Open puts them into the synapse map.
  static MemoryTextList mapOf(const std::string& bytes) {
    MemoryTextList map;
    map.setLines(splitLines(bytes));
    return map;
  }

  std::unique_ptr<PerceptronState> state = makePattern();
};

TEST_F(FuzzRegressionTest, FilesThatFailChangeNothing) {
  const MalformedFile cases[] = {
      // The error box takes its text as a C string, so a NUL byte is quoted as U+FFFD.
      {"NUL byte as the neuron count, CR line ends", "\r0\r0\r0\r0\r\0\r0\r0\r0\r00\r0"s,
       messages::notValidInteger("\xEF\xBF\xBD"), '.'},
      {"NUL byte after the delay digit", "N\n0\0\n0\n0\n0\n0\n0\n"s,
       messages::notValidFloat("0\xEF\xBF\xBD"), ','},
      {"weights cut short after a CR LF pair", "N\r\n0\r\n0\r\n0\r\n0\r\n1\r\n2\r\n5\r\n",
       messages::notValidFloat(""), '.'},
  };
  expectEachRefused(cases, *state, [&](const MalformedFile& file) {
    const MemoryTextList map = mapOf(file.bytes);
    readPerceptronText(*state, map);
  });
}

TEST_F(FuzzRegressionTest, FilesThatOpenWriteBackToTheSamePerceptron) {
  const struct {
    const char* name;
    char separator;
    std::string bytes;
  } cases[] = {
      {"empty perceptron, CR line ends", '.', "\r0\r0\r0\r0\r0\r0"s},
      {"Windows-1251 name", '.', "\xCF\xE5\xF0\xF6\n1\n1\n1\n1\n1\n1\n7"s},
      {"NUL byte in the name", ',', "a\0b\n0\n0\n0\n0\n1\n1\n-0,5"s},
      {"numbers with blanks and exponents", '.', "N\n 1e2 \n-0\n.5\n5.\n1\n2\n1E\n+2e-3"s},
      // Written as 1.79769313486232E308, past the double range; it must open again.
      {"the largest double", '.',
       "\0N\n1.7976931348623157e308\n0\n0\n0\n1\n1\n-1.7976931348623157e308"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setDecimalSeparator(c.separator);
    const MemoryTextList map = mapOf(c.bytes);
    auto read = copyOf(*state);
    readPerceptronText(*read, map);
    MemoryTextList written;
    writePerceptronText(*read, written);
    auto reread = copyOf(*state);
    readPerceptronText(*reread, written);
    EXPECT_TRUE(sameStoredState(*read, *reread));
  }
}

}  // namespace
}  // namespace perceptron
