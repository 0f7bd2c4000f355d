// SPDX-License-Identifier: GPL-3.0-or-later
// perceptron-batch: training on example sets, their evaluation and the forward pass from the
// command line, with the editor's core and file format.

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/batch_output.h"
#include "batch/export_command.h"
#include "batch/grade_command.h"
#include "batch/report_command.h"
#include "core/errors.h"
#include "core/language.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/transfer.h"

namespace {

// When standard error refuses the message too, the exit status alone says it.
void say(std::string_view text) {
  // The line end is joined to the message so that both go out in a single write.
  const std::string line = perceptron::batch::withVisibleNul(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}
void complain(std::string_view text) { say("perceptron-batch: " + std::string(text)); }

// Runs one command and turns what it throws into an exit status, so the caller can still close the
// streams. Help is answered before the version, and both before a command is looked at. A name
// that matches no command is thrown as a UsageError and caught below like a parsing error, with
// the hint about help after its message.
int runCommandLine(int argc, char** argv) {
  using namespace perceptron;
  using namespace perceptron::batch;
  try {
    const BatchOptions options = parseBatchOptions(argc, argv);
    if (options.help) {
      writeText(stdout, messages::batchUsage(transferFunctionNames()));
      return kExitDone;
    }
    if (options.version) {
      writeText(stdout, "perceptron-batch " PERCEPTRON_VERSION "\n");
      return kExitDone;
    }
    if (options.command == "train") return trainCommandLine(options, stdout, stderr);
    if (options.command == "evaluate") return evaluateCommandLine(options, stdout);
    if (options.command == "compute") return computeCommandLine(options, stdout);
    if (options.command == "export") return exportCommandLine(options, stdout);
    if (options.command == "import") return importCommandLine(options, stdout);
    if (options.command == "grade") return gradeCommandLine(options, stdout);
    if (options.command == "report") return reportCommandLine(options, stdout, PERCEPTRON_VERSION);
    throw UsageError(messages::batchUnknownCommand(options.command));
  } catch (const UsageError& error) {
    complain(error.what());
    say(messages::kBatchTryHelp);
    return kExitUsage;
  } catch (const PerceptronError& error) {
    complain(error.message());
    return kExitFailed;
  } catch (const std::bad_alloc&) {
    complain(messages::kOutOfMemory);
    return kExitFailed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace perceptron::batch;
  perceptron::setDecimalSeparator('.');
  // The language is chosen before the options are parsed, so that a complaint about the command
  // line already appears in it. The lambda is needed because getenv returns char* and its pointer
  // does not convert to the expected function type.
  perceptron::chooseLanguage(
      batchLanguage(argc, argv, [](const char* name) -> const char* { return std::getenv(name); }));
  int status = runCommandLine(argc, argv);
  // A failed command has said why already, whatever standard output did.
  try {
    closeStandardOutput();
  } catch (const OutputError& error) {
    // A failed close overrides a success, a usage error or a result below the minimum accuracy,
    // since the output may be incomplete.
    if (status != kExitFailed) complain(error.message());
    status = kExitFailed;
  }
  // Checked last, after the final complaint could be written. The stream's error flag persists, so
  // it also reveals an earlier message that say failed to write.
  if (std::fflush(stderr) != 0 || std::ferror(stderr) != 0) status = kExitFailed;
  return status;
}
