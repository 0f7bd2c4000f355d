// SPDX-License-Identifier: GPL-3.0-or-later
// perceptron-batch: training on example sets, their evaluation and the forward pass from the
// command line, with the editor's core and file format.

#include <cstdio>
#include <new>
#include <string>

#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/export_command.h"
#include "batch/grade_command.h"
#include "batch/report_command.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/transfer.h"

namespace {

void complain(const std::string& text) {
  std::fprintf(stderr, "perceptron-batch: %s\n", text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace perceptron;
  using namespace perceptron::batch;
  setDecimalSeparator('.');
  try {
    const BatchOptions options = parseBatchOptions(argc, argv);
    if (options.help) {
      std::fputs(messages::batchUsage(transferFunctionNames()).c_str(), stdout);
      return kExitDone;
    }
    if (options.version) {
      std::fputs("perceptron-batch " PERCEPTRON_VERSION "\n", stdout);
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
    std::fprintf(stderr, "%s\n", std::string(messages::kBatchTryHelp).c_str());
    return kExitUsage;
  } catch (const PerceptronError& error) {
    complain(error.what());
    return kExitFailed;
  } catch (const std::bad_alloc&) {
    complain(std::string(messages::kOutOfMemory));
    return kExitFailed;
  }
}
