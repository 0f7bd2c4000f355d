// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_options.h"

#include <getopt.h>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/transfer.h"

namespace perceptron::batch {

namespace {

enum Option {
  kOut = 'o',
  kHelp = 'h',
  kVersion = 'v',
  kQuiet = 'q',
  kTargets = 1000,
  kEpochs,
  kSeed,
  kTestShare,
  kTest,
  kNoBias,
  kNoNormalise,
  kNoEarlyStop,
  kDelay,
  kSlope,
  kRate,
  kAccuracy,
  kName,
  kFunction,
  kNonlinear,
  kThreads,
  kJson,
  kMinAccuracy,
  kFrom,
  kSet,
  kCsv,
  kStudent,
};

const option kOptions[] = {
    {"out", required_argument, nullptr, kOut},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"quiet", no_argument, nullptr, kQuiet},
    {"targets", required_argument, nullptr, kTargets},
    {"epochs", required_argument, nullptr, kEpochs},
    {"seed", required_argument, nullptr, kSeed},
    {"test-share", required_argument, nullptr, kTestShare},
    {"test", required_argument, nullptr, kTest},
    {"no-bias", no_argument, nullptr, kNoBias},
    {"no-normalise", no_argument, nullptr, kNoNormalise},
    {"no-early-stop", no_argument, nullptr, kNoEarlyStop},
    {"delay", required_argument, nullptr, kDelay},
    {"slope", required_argument, nullptr, kSlope},
    {"rate", required_argument, nullptr, kRate},
    {"accuracy", required_argument, nullptr, kAccuracy},
    {"name", required_argument, nullptr, kName},
    {"function", required_argument, nullptr, kFunction},
    {"nonlinear", no_argument, nullptr, kNonlinear},
    {"threads", required_argument, nullptr, kThreads},
    {"json", no_argument, nullptr, kJson},
    {"min-accuracy", required_argument, nullptr, kMinAccuracy},
    {"from", required_argument, nullptr, kFrom},
    {"set", required_argument, nullptr, kSet},
    {"csv", required_argument, nullptr, kCsv},
    {"student", required_argument, nullptr, kStudent},
    {nullptr, 0, nullptr, 0},
};

std::string optionName(int code) {
  for (const option& o : kOptions)
    if (o.name != nullptr && o.val == code) return o.name;
  return {};
}

double number(int code, const char* text) {
  try {
    return numberFromText(text, '.');
  } catch (const PerceptronError&) {
    throw UsageError(messages::batchBadValue(optionName(code), text));
  }
}

int whole(int code, const char* text, int lowest, int highest) {
  try {
    const std::int32_t value = integerFromText(text);
    if (value >= lowest && value <= highest) return value;
  } catch (const PerceptronError&) {
  }
  throw UsageError(messages::batchBadValue(optionName(code), text));
}

double percentShare(int code, const char* text) {
  const double percent = number(code, text);
  if (!(percent >= 0 && percent <= 100))
    throw UsageError(messages::batchBadValue(optionName(code), text));
  return percent / 100;
}

}  // namespace

SFunction functionNamed(const std::string& name) {
  if (const TransferFunction* row = transferFunctionNamed(name)) return row->function;
  throw UsageError(messages::batchUnknownFunction(name));
}

BatchOptions parseBatchOptions(int argc, char** argv) {
  BatchOptions options;
  options.rule.sFunction = SFunction::Heaviside;
  options.rule.learningRate = 1;
  options.rule.accuracy = 0.0001;
  optind = 1;
  opterr = 0;
  int code = 0;
  while ((code = getopt_long(argc, argv, ":o:hqv", kOptions, nullptr)) != -1) {
    switch (code) {
      case kOut:
        options.out = optarg;
        break;
      case kHelp:
        options.help = true;
        break;
      case kVersion:
        options.version = true;
        break;
      case kQuiet:
        options.quiet = true;
        break;
      case kTargets:
        options.targetColumns = whole(code, optarg, 0, kMaxNeurons);
        break;
      case kEpochs:
        options.epochs.epochs = whole(code, optarg, 0, 1'000'000);
        break;
      case kSeed:
        options.epochs.seed = static_cast<std::uint32_t>(whole(code, optarg, 0, INT32_MAX));
        break;
      case kTestShare:
        options.epochs.testShare = percentShare(code, optarg);
        break;
      case kTest:
        options.testFile = optarg;
        break;
      case kNoBias:
        options.epochs.biasAxon = false;
        break;
      case kNoNormalise:
        options.epochs.normaliseInputs = false;
        break;
      case kNoEarlyStop:
        options.epochs.stopEarly = false;
        break;
      case kDelay:
        options.rule.delay = number(code, optarg);
        break;
      case kSlope:
        options.rule.slope = number(code, optarg);
        break;
      case kRate:
        options.rule.learningRate = number(code, optarg) / 100;
        break;
      case kAccuracy:
        options.rule.accuracy = number(code, optarg);
        break;
      case kName:
        options.name = optarg;
        break;
      case kFunction:
        options.rule.sFunction = functionNamed(optarg);
        break;
      case kNonlinear:
        options.rule.nonlinearSynapses = true;
        break;
      case kThreads:
        options.epochs.threads = whole(code, optarg, 1, 1024);
        break;
      case kJson:
        options.json = true;
        break;
      case kMinAccuracy:
        options.minAccuracy = percentShare(code, optarg);
        break;
      case kFrom:
        options.from = optarg;
        break;
      case kSet:
        options.set = optarg;
        break;
      case kCsv:
        options.csvOut = optarg;
        break;
      case kStudent:
        options.student = optarg;
        break;
      case ':':
      case '?':
      default:
        throw UsageError(messages::batchBadOption(argv[optind - 1]));
    }
  }
  if (options.help || options.version) return options;
  if (optind >= argc) throw UsageError(std::string(messages::kBatchNoCommand));
  options.command = argv[optind++];
  for (; optind < argc; ++optind) options.arguments.emplace_back(argv[optind]);
  return options;
}

}  // namespace perceptron::batch
