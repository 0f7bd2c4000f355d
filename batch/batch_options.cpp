// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_options.h"

#include <getopt.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/input_grid.h"
#include "core/language.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/transfer.h"

namespace perceptron::batch {

namespace {

// Turns the command line into a BatchOptions or throws a UsageError naming what is wrong.
// CommandLine splits the words into options and plain words by the option table, and
// parseBatchOptions converts each value, takes the command and its arguments from the plain words
// and then checks combinations. batchLanguage walks the same words by the same table, meant to run
// first so that error messages already speak the chosen language. Short options use their letter
// as code, the others start at 1000 to stay clear of letters, and 0 is left for plain words.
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
  kGrid,
  kLang,
};

// The letters of the short options, each the code of its long option's row.
constexpr std::string_view kShortOptions = "ohqv";

// The second column decides whether the reader takes a value: a required_argument row guarantees a
// non-null value in parseBatchOptions, and its cases rely on that. A new option needs an
// enumerator, a row here and a case there. Lookups skip the closing row by its null name.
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
    {"grid", required_argument, nullptr, kGrid},
    {"lang", required_argument, nullptr, kLang},
    {nullptr, 0, nullptr, 0},
};

// Errors about values use the long name even when the letter was typed: a code of 'o' gives "out".
// An unknown code gives empty text.
std::string optionName(int code) {
  for (const option& o : kOptions)
    if (o.name != nullptr && o.val == code) return o.name;
  return {};
}

// The decimal mark is a full stop whatever the system's locale, and a core error about the text
// becomes a usage error naming the option.
double number(int code, const char* text) {
  try {
    return numberFromText(text, '.');
  } catch (const PerceptronError&) {
    throw UsageError(messages::batchBadValue(optionName(code), text));
  }
}

// Decimal digits only, with an optional sign: the hexadecimal forms integerFromText also reads
// would surprise on a command line.
bool isDecimal(std::string_view text) {
  // Removes one sign at most: "+5" passes, while "+" leaves nothing and "+-5" leaves a sign, so
  // both are refused.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Both bounds are inclusive. Text that is not decimal, text the conversion refuses and a value out
// of range all reach the same throw at the end, which is why the handler is empty.
int whole(int code, const char* text, int lowest, int highest) {
  if (isDecimal(text)) {
    try {
      const std::int32_t value = integerFromText(text);
      if (value >= lowest && value <= highest) return value;
    } catch (const PerceptronError&) {
    }
  }
  throw UsageError(messages::batchBadValue(optionName(code), text));
}

// COLSxROWS, each a decimal count from 1 to 1000.
InputGrid gridOf(int code, const char* text) {
  const std::string_view value = text;
  // The first x divides the text; in "8x8x3" the second part is "8x3", refused for its letter.
  const std::size_t by = value.find('x');
  const auto count = [&](std::string_view part) {
    // Four digits at most keep std::stoi from overflowing; what they can still exceed, up to 9999,
    // is caught by the range check. Signs are refused here, unlike in whole().
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos ||
        part.size() > 4)
      throw UsageError(messages::batchBadValue(optionName(code), text));
    const int n = std::stoi(std::string(part));
    if (n < 1 || n > kMaxAxons) throw UsageError(messages::batchBadValue(optionName(code), text));
    return n;
  };
  if (by == std::string_view::npos)
    throw UsageError(messages::batchBadValue(optionName(code), text));
  // The bias flag is a placeholder, since --no-bias may still follow on the line;
  // parseBatchOptions fills it in after the last option.
  return InputGrid{count(value.substr(0, by)), count(value.substr(by + 1)), false};
}

double percentShare(int code, const char* text) {
  const double percent = number(code, text);
  // Written as a negation so that a NaN, for which both comparisons are false, is refused too. The
  // result is a fraction: 25 becomes 0.25.
  if (!(percent >= 0 && percent <= 100))
    throw UsageError(messages::batchBadValue(optionName(code), text));
  return percent / 100;
}

// The values that name a file or a perceptron: an empty one would silently mean none.
bool refusesEmpty(int code) { return code == kTest || code == kFrom || code == kName; }

// Options that cannot apply to what the rest of the line asks for are refused, not ignored.
void checkDependentOptions(const BatchOptions& options) {
  // These checks look at the finished options, so the order in which the options were typed does
  // not matter.
  if (options.minAccuracy && options.targetColumns > 0)
    throw UsageError(std::string(messages::kBatchMinAccuracyNeedsLabels));
  if (options.json && options.command == "compute")
    throw UsageError(std::string(messages::kBatchJsonNotForCompute));
  if (options.grid && options.command != "report")
    throw UsageError(std::string(messages::kBatchGridOnlyForPictures));
}

// The command line read in the GNU manner: options and words in any order, "--" ends the
// options, short options may be joined ("-qo file", "-ofile"), a long option's value follows
// "=" or stands in the next word. Long options are spelled out in full, so that a name added
// later never changes what an abbreviation meant.
class CommandLine {
 public:
  // One item of the line. The value points into argv, so it needs no freeing and stays valid as
  // long as argv does; it is null for options that take none, and points to an empty string for
  // "--out=".
  struct Found {
    int code = 0;  // 0: a word, not an option
    const char* value = nullptr;
    std::string word;
  };

  CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {}

  // Delivers the next item and returns false at the end of the line. A partly read group of short
  // options goes first: "-qo file" gives kQuiet on one call and kOut with "file" on the next.
  bool next(Found& found) {
    // Clears the caller's object, so a value from the previous option cannot carry over.
    found = Found{};
    if (!cluster_.empty()) return shortOption(found);
    if (index_ >= argc_) return false;
    const std::string_view word = argv_[index_++];
    // A lone "-" counts as a plain word, and after "--" so does everything else.
    if (optionsEnded_ || word == "-" || !word.starts_with('-')) {
      found.word = std::string(word);
      return true;
    }
    if (word == "--") {
      optionsEnded_ = true;
      // Recurses once at most, because the flag just set turns any further word into a plain one;
      // it returns false when "--" was last.
      return next(found);
    }
    if (word.starts_with("--")) return longOption(word, found);
    // The view refers to argv, not to a local copy, so it survives until the following calls.
    cluster_ = word.substr(1);
    return shortOption(found);
  }

 private:
  bool longOption(std::string_view word, Found& found) {
    const std::size_t equals = word.find('=');
    // In "--seed=7" the sign is at 6, so 4 characters from position 2 give "seed"; without a sign,
    // npos takes the rest of the word.
    const std::string_view name =
        word.substr(2, equals == std::string_view::npos ? equals : equals - 2);
    const option* row = rowNamed(name);
    if (row == nullptr) throw UsageError(messages::batchBadOption(word.substr(0, equals)));
    found.code = row->val;
    if (row->has_arg == no_argument) {
      // Even an empty value is refused: "--json=" is an error.
      if (equals != std::string_view::npos)
        throw UsageError(messages::batchOptionTakesNoValue(word.substr(0, equals)));
      return true;
    }
    if (equals != std::string_view::npos) {
      // The index has already moved past this word, hence the minus 1. Pointing into argv gives
      // the value its terminating NUL.
      found.value = argv_[index_ - 1] + equals + 1;
      return true;
    }
    if (index_ >= argc_) throw UsageError(messages::batchMissingValue(word));
    // The next word is taken whatever it looks like, so "--delay -1" passes a negative number.
    found.value = argv_[index_++];
    return true;
  }

  bool shortOption(Found& found) {
    const char letter = cluster_.front();
    cluster_.remove_prefix(1);
    const std::string spelled = std::string("-") + letter;
    const option* row = rowOfLetter(letter);
    if (row == nullptr) throw UsageError(messages::batchBadOption(spelled));
    found.code = row->val;
    if (row->has_arg == no_argument) return true;
    // In "-ofile" the letters left after o are the value.
    if (!cluster_.empty()) {
      found.value = cluster_.data();  // the rest of the word, up to its terminating NUL
      // Otherwise the next call would read the value's letters as options.
      cluster_ = {};
      return true;
    }
    if (index_ >= argc_) throw UsageError(messages::batchMissingValue(spelled));
    found.value = argv_[index_++];
    return true;
  }

  // Public for the look at --lang, which reads the words as this reader reads them.
 public:
  static const option* rowNamed(std::string_view name) {
    for (const option& row : kOptions)
      if (row.name != nullptr && row.name == name) return &row;
    return nullptr;
  }
  // A letter must be listed in kShortOptions and also be the code of a row; a new short option
  // needs both.
  static const option* rowOfLetter(char letter) {
    for (const char shortLetter : kShortOptions)
      if (shortLetter == letter)
        for (const option& row : kOptions)
          if (row.name != nullptr && row.val == letter) return &row;
    return nullptr;
  }

 private:

  int argc_;
  char** argv_;
  // Starts at 1 because argv[0] is the program's name.
  int index_ = 1;
  bool optionsEnded_ = false;
  std::string_view cluster_;  // the letters of a short-option word not yet read
};

}  // namespace

// The transfer function table is the one list of accepted names; a name it does not hold is a
// usage error.
SFunction functionNamed(const std::string& name) {
  if (const TransferFunction* row = transferFunctionNamed(name)) return row->function;
  throw UsageError(messages::batchUnknownFunction(name));
}

// Reports no errors: unknown or malformed options are stepped over here and refused later by
// parseBatchOptions. Values are stepped over too, so in "--name --lang=en" the second word is a
// name and chooses no language. The last readable --lang wins, and without one the environment
// decides.
Language batchLanguage(int argc, char** argv, const char* (*lookUp)(const char* name)) {
  std::optional<Language> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") break;
    if (word.starts_with("--")) {
      const std::size_t equals = word.find('=');
      const std::string_view name =
          word.substr(2, equals == std::string_view::npos ? equals : equals - 2);
      const option* row = CommandLine::rowNamed(name);
      if (row == nullptr || row->has_arg == no_argument) continue;
      std::string_view value;
      if (equals != std::string_view::npos)
        value = word.substr(equals + 1);
      else if (i + 1 < argc)
        value = argv[++i];
      // An unreadable language leaves an earlier choice in place.
      if (row->val == kLang)
        if (const std::optional<Language> language = languageFromOption(value)) chosen = language;
    } else if (word.size() > 1 && word.front() == '-') {
      // A letter that takes a value takes the rest of the word, or the next word at its end.
      for (std::size_t k = 1; k < word.size(); ++k) {
        const option* row = CommandLine::rowOfLetter(word[k]);
        // Unknown letters and those without a value do not end the group, so the scan goes on to
        // the next letter.
        if (row == nullptr || row->has_arg == no_argument) continue;
        // In "-qo" the letter o is last, so its value is the next word and is skipped; "-ofile"
        // carries its value itself.
        if (k + 1 == word.size()) ++i;
        break;
      }
    }
  }
  // The environment is looked up even when --lang was given, since value_or's argument is
  // evaluated first.
  return chosen.value_or(languageFromEnvironment(lookUp));
}

BatchOptions parseBatchOptions(int argc, char** argv) {
  BatchOptions options;
  options.rule.sFunction = SFunction::Heaviside;
  // Stored as a fraction, while --rate is read as a percentage: this default equals --rate 100.
  options.rule.learningRate = 1;
  options.rule.accuracy = 0.0001;
  std::vector<std::string> words;
  CommandLine line(argc, argv);
  for (CommandLine::Found found; line.next(found);) {
    if (found.code == 0) {
      words.push_back(found.word);
      continue;
    }
    const int code = found.code;
    // Named as getopt names it, so that every case reads the option's value the usual way.
    const char* const optarg = found.value;
    // Catches "--test=" and a quoted empty word alike. Numeric options need no such check, as
    // their converters refuse empty text.
    if (optarg != nullptr && *optarg == '\0' && refusesEmpty(code))
      throw UsageError(messages::batchEmptyValue(optionName(code)));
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
        options.epochs.epochs = whole(code, optarg, 1, 1'000'000);
        break;
      case kSeed:
        // The range ends at INT32_MAX because whole() works with signed integers; within it the
        // cast keeps the value.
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
        // A percentage on the line, a fraction in the rule: 50 becomes 0.5.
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
        // A fraction, so that it can be compared directly with an evaluation's accuracy.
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
      case kGrid:
        options.grid = gridOf(code, optarg);
        break;
      case kLang:
        // Chosen before the command line is read, so that its messages speak it already.
        if (!languageFromOption(optarg))
          throw UsageError(messages::batchBadValue(optionName(code), optarg));
        break;
      default:
        break;
    }
  }
  // Comes before the test for a command, so that --help can stand alone. The command is left empty
  // then, but a bad option has already thrown in the loop.
  if (options.help || options.version) return options;
  if (words.empty()) throw UsageError(std::string(messages::kBatchNoCommand));
  // The first plain word is the command even when options precede it: "--json evaluate a b" gives
  // "evaluate" with the arguments a and b.
  options.command = words.front();
  options.arguments.assign(words.begin() + 1, words.end());
  // Done after the loop, so --no-bias counts whether it stands before or after --grid.
  if (options.grid) options.grid->biasAxon = options.epochs.biasAxon;
  // Needs the command set above, since two of its checks compare it.
  checkDependentOptions(options);
  return options;
}

}  // namespace perceptron::batch
