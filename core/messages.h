// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text the program shows to report a failure or to ask a question, as the program asks for
// it: each takes its text from the catalogue (core/message_rows.inc) in the language chosen at
// start.

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/language.h"
#include "core/message_catalogue.h"

namespace perceptron::messages {

// Gives the rest of the program its messages by pairing catalogue keys with their arguments. A
// fixed text is a constexpr Phrase, which holds just the key and looks the text up when it is
// read; a text with arguments is an inline function that hands them to catalogue::fill in the
// order of {1}, {2}, … and returns a std::string of its own. Numbers mostly arrive as finished
// text, while passCountNoun and systemReason take integers because they choose by the value. Some
// functions make a part of a sentence, such as a count with its noun, which others pass on as one
// argument. No state is kept here: the language is the one chosen at start.
inline constexpr catalogue::Phrase kProgramTitle{catalogue::Key::kProgramTitle};
// "Перцептрон 10x10"; the counts arrive as finished text.
inline std::string perceptronDimensions(std::string_view neurons, std::string_view axons) {
  // The place in the braces decides the number: neurons becomes {1} and axons {2}. Both are string
  // views, so the compiler does not notice a swap; the same holds for the functions below that
  // take several texts.
  return catalogue::fill(catalogue::Key::perceptronDimensions, {neurons, axons});
}

// A Phrase is not a std::string: it converts by itself where a std::string_view is taken, but
// joining it with + needs an explicit std::string(...), as batchUsage does.
inline constexpr catalogue::Phrase kFloatingPointOverflow{catalogue::Key::kFloatingPointOverflow};
inline constexpr catalogue::Phrase kFloatingPointDivisionByZero{catalogue::Key::kFloatingPointDivisionByZero};
inline constexpr catalogue::Phrase kInvalidFloatingPointOperation{catalogue::Key::kInvalidFloatingPointOperation};

inline std::string notValidFloat(std::string_view text) {
  // The view has to stay valid just until the call returns, since the result is a new string that
  // owns its characters.
  return catalogue::fill(catalogue::Key::notValidFloat, {text});
}
inline std::string notValidInteger(std::string_view text) {
  return catalogue::fill(catalogue::Key::notValidInteger, {text});
}
inline std::string cannotOpenFile(std::string_view name) {
  // The message names the file and no cause. To add one, pass the result to withReason together
  // with systemReason or one of the reasons below it.
  return catalogue::fill(catalogue::Key::cannotOpenFile, {name});
}
inline std::string cannotCreateFile(std::string_view name) {
  return catalogue::fill(catalogue::Key::cannotCreateFile, {name});
}

// Why a file could not be opened or created, appended to the message as ": reason". The texts
// are the program's own, so the message reads the same whatever language the system speaks.
inline std::string systemReason(int error) {
  using catalogue::Key;
  // `error` is an errno value, and the caller has to keep it right after the failing call, because
  // a later library call may change errno. The case labels must differ in value: two names that a
  // platform gives the same number cannot both stand here.
  switch (error) {
    case ENOSPC:
      return std::string(catalogue::text(Key::reasonNoSpace));
    // Both codes mean a refusal: EACCES usually comes from the permissions on the path, EPERM from
    // an operation that is not permitted to the process. They share one text.
    case EACCES:
    case EPERM:
      return std::string(catalogue::text(Key::reasonAccessDenied));
    case EROFS:
      return std::string(catalogue::text(Key::reasonReadOnly));
    // A quota can be used up while the disk still has room, so this is told apart from ENOSPC.
    case EDQUOT:
      return std::string(catalogue::text(Key::reasonQuota));
    // Creating a file can end here too, when a folder on the way to it does not exist.
    case ENOENT:
      return std::string(catalogue::text(Key::reasonNoSuchFile));
    // A part of the path that is used as a folder is something else, for example "a.txt/b.txt"
    // where a.txt is a plain file.
    case ENOTDIR:
      return std::string(catalogue::text(Key::reasonNotAFolder));
    // The usual case is a folder's name opened for writing.
    case EISDIR:
      return std::string(catalogue::text(Key::reasonIsAFolder));
    case EIO:
      return std::string(catalogue::text(Key::reasonInputOutput));
    case ENAMETOOLONG:
      return std::string(catalogue::text(Key::reasonNameTooLong));
    // Set when resolving the path meets too many symbolic links, as with two links that point at
    // each other.
    case ELOOP:
      return std::string(catalogue::text(Key::reasonTooManyLinks));
    case EFBIG:
      return std::string(catalogue::text(Key::reasonFileTooBig));
    // EMFILE is the limit of this process and ENFILE that of the whole system; the text is the
    // same for both.
    case EMFILE:
    case ENFILE:
      return std::string(catalogue::text(Key::reasonTooManyOpenFiles));
    case ENOMEM:
      return std::string(catalogue::text(Key::reasonNoMemory));
    // A code without a case above still gives a message, with its number as {1}, so the cause can
    // be looked up. Zero ends here as well and would read as system error 0.
    default:
      // The string from std::to_string is a temporary that lives until the end of this return
      // statement, long enough for fill to copy it. Storing its view in a variable first would
      // leave the view dangling.
      return catalogue::fill(Key::reasonSystemError, {std::to_string(error)});
  }
}
inline std::string withReason(std::string message, std::string_view reason) {
  // "A" with the reason "B" becomes "A: B". An empty reason would leave the colon at the end;
  // batchCannotRead and batchCannotWrite test for that themselves.
  return message + ": " + std::string(reason);
}

// Reasons of the program's own, in the same place as the system's.
inline constexpr catalogue::Phrase kNotAPlainFile{catalogue::Key::kNotAPlainFile};
// Takes no argument and converts to std::string_view, so it can be given to withReason directly as
// the reason.
inline constexpr catalogue::Phrase kBufferIsALink{catalogue::Key::kBufferIsALink};
inline constexpr catalogue::Phrase kFileTooLarge{catalogue::Key::kFileTooLarge};
inline std::string tooManyLines(std::string_view count) {
  return catalogue::fill(catalogue::Key::tooManyLines, {count});
}

// A vector list holds at most this much; the bounds arrive as finished text.
inline std::string vectorListTooLarge(std::string_view lines, std::string_view mebibytes) {
  // Gives the sentence about the limit alone, without saying what was too large. bufferTooLarge
  // and pasteTooLarge put it into their own texts, so a change of its wording shows in both.
  return catalogue::fill(catalogue::Key::vectorListTooLarge, {lines, mebibytes});
}
inline std::string bufferTooLarge(std::string_view name, std::string_view lines,
                                  std::string_view mebibytes) {
  // Two fills, one inside the other: the limits are filled in first, and the finished sentence
  // goes in as {2} after the name. Because arguments are not scanned again, a file name that
  // contains "{2}" appears as it is and does not draw in the second argument.
  return catalogue::fill(catalogue::Key::bufferTooLarge, {name, vectorListTooLarge(lines, mebibytes)});
}
inline std::string pasteTooLarge(std::string_view lines, std::string_view mebibytes) {
  // No name is involved here, so the limit sentence is {1} and not {2} as in bufferTooLarge.
  return catalogue::fill(catalogue::Key::pasteTooLarge, {vectorListTooLarge(lines, mebibytes)});
}

// The matrix holds at most 1000 rows and 1000 columns; the count arrives as finished text.
inline std::string neuronCountOutOfRange(std::string_view count) {
  // Nothing is compared here. The caller has found the count outside the range and passes it as
  // the text to be shown.
  return catalogue::fill(catalogue::Key::neuronCountOutOfRange, {count});
}
inline std::string axonCountOutOfRange(std::string_view count) {
  return catalogue::fill(catalogue::Key::axonCountOutOfRange, {count});
}

// Reading this as a std::string_view needs no std::string to hold it, unlike the messages made
// with fill.
inline constexpr catalogue::Phrase kOutOfMemory{catalogue::Key::kOutOfMemory};

// The command line names more than the one file a window can hold.
inline constexpr catalogue::Phrase kOneFileToOpen{catalogue::Key::kOneFileToOpen};
// The editor was started where no window can be shown.
inline constexpr catalogue::Phrase kNoGraphicalSession{catalogue::Key::kNoGraphicalSession};

inline constexpr catalogue::Phrase kConfirmCaption{catalogue::Key::kConfirmCaption};
inline constexpr catalogue::Phrase kConfirmSaveQuestion{catalogue::Key::kConfirmSaveQuestion};

// Asked before unsaved changes would be lost: on closing the window, Open and Create.
inline std::string saveChangesQuestion(std::string_view name) {
  // The name goes into the question as given; shortening a path or naming an untitled document is
  // up to the caller.
  return catalogue::fill(catalogue::Key::saveChangesQuestion, {name});
}
inline constexpr catalogue::Phrase kSaveChangesSave{catalogue::Key::kSaveChangesSave};
inline constexpr catalogue::Phrase kSaveChangesDiscard{catalogue::Key::kSaveChangesDiscard};
inline constexpr catalogue::Phrase kSaveChangesCancel{catalogue::Key::kSaveChangesCancel};

// The end of the iterative training; numbers arrive as finished text.
inline std::string passCountNoun(std::int64_t count) {
  using catalogue::Key;
  // English has two forms: 1 takes passOne, and the rest, 0 included, takes passMany. The Russian
  // rule below would be wrong for it, since 21 would get the singular.
  if (chosenLanguage() == Language::English)
    return std::string(catalogue::text(count == 1 ? Key::passOne : Key::passMany));
  // Russian chooses by the last digit, except that 11 to 14 go their own way, so both remainders
  // are needed. The count should not be negative: % keeps the sign in C++, so -1 gives -1 and
  // falls through to passMany.
  const std::int64_t lastTwo = count % 100;
  const std::int64_t last = count % 10;
  // 1, 21 and 101 end here. 11 and 111 do not: their last digit is 1, but the last two are 11, and
  // they go on to passMany.
  if (last == 1 && lastTwo != 11) return std::string(catalogue::text(Key::passOne));
  // 2, 3, 4 and 22 take passFew. 12, 13, 14 and also 112 are kept out by the last two digits: 112
  // gives 12, which is neither below 12 nor above 14.
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
    return std::string(catalogue::text(Key::passFew));
  // What is left: 0, last digits 5 to 9, and 10 to 20 with the hundreds before them ignored. 1000
  // gives 0 for both remainders and ends here.
  return std::string(catalogue::text(Key::passMany));
}
inline std::string trainingStopped(std::string_view neuron, std::string_view neuronCount) {
  return catalogue::fill(catalogue::Key::trainingStopped, {neuron, neuronCount});
}
inline std::string neuronMissedAccuracy(std::string_view neuron, std::string_view passLimit,
                                        std::string_view passNoun) {
  // passNoun has to agree with passLimit, and nothing here checks it: the caller takes it from
  // passCountNoun for the same number. For a limit of 1000 that is the passMany form, for 21 in
  // Russian passOne.
  return catalogue::fill(catalogue::Key::neuronMissedAccuracy, {neuron, passLimit, passNoun});
}
inline std::string neuronsMissedAccuracy(std::string_view neurons, std::string_view passLimit,
                                         std::string_view passNoun) {
  // `neurons` is a single argument, so a list of several neurons must be joined into one text
  // before the call.
  return catalogue::fill(catalogue::Key::neuronsMissedAccuracy, {neurons, passLimit, passNoun});
}
inline constexpr catalogue::Phrase kNeuronListSeparator{catalogue::Key::kNeuronListSeparator};
inline std::string moreNeurons(std::string_view count) {
  return catalogue::fill(catalogue::Key::moreNeurons, {count});
}

// The progress dialog of the iterative training.
inline constexpr catalogue::Phrase kTrainingProgressTitle{catalogue::Key::kTrainingProgressTitle};
inline constexpr catalogue::Phrase kTrainingCancel{catalogue::Key::kTrainingCancel};
inline std::string trainingNeuronProgress(std::string_view neuron, std::string_view neuronCount) {
  // Same order as trainingStopped: first the neuron at work, then how many there are.
  return catalogue::fill(catalogue::Key::trainingNeuronProgress, {neuron, neuronCount});
}
inline std::string trainingPassProgress(std::string_view pass) {
  return catalogue::fill(catalogue::Key::trainingPassProgress, {pass});
}
inline std::string trainingErrorProgress(std::string_view error) {
  return catalogue::fill(catalogue::Key::trainingErrorProgress, {error});
}

// The summary at the end of the iterative training: one tab-separated line per neuron.
inline constexpr catalogue::Phrase kSummaryHeads{catalogue::Key::kSummaryHeads};
inline constexpr catalogue::Phrase kNeuronReached{catalogue::Key::kNeuronReached};
inline constexpr catalogue::Phrase kNeuronMissed{catalogue::Key::kNeuronMissed};
inline constexpr catalogue::Phrase kNeuronStopped{catalogue::Key::kNeuronStopped};
inline constexpr catalogue::Phrase kNeuronOverflowed{catalogue::Key::kNeuronOverflowed};
inline constexpr catalogue::Phrase kTrainingDiverged{catalogue::Key::kTrainingDiverged};
// The percentage arrives as finished text.
inline std::string linearRateBound(std::string_view percent) {
  return catalogue::fill(catalogue::Key::linearRateBound, {percent});
}

// The error curve of the training's progress dialog.
inline constexpr catalogue::Phrase kErrorCurveName{catalogue::Key::kErrorCurveName};
inline constexpr catalogue::Phrase kErrorCurveDescription{catalogue::Key::kErrorCurveDescription};
inline constexpr catalogue::Phrase kErrorCurvePassAxis{catalogue::Key::kErrorCurvePassAxis};

// The end of the iterative training with its summary.
inline constexpr catalogue::Phrase kTrainingReportTitle{catalogue::Key::kTrainingReportTitle};
inline constexpr catalogue::Phrase kTrainingReportTableName{catalogue::Key::kTrainingReportTableName};
inline constexpr catalogue::Phrase kTrainingReportCopy{catalogue::Key::kTrainingReportCopy};
inline constexpr catalogue::Phrase kTrainingReportCompleted{catalogue::Key::kTrainingReportCompleted};

// Training on a set of examples. File names, numbers and places arrive as finished text.
inline std::string exampleCellNotNumber(std::string_view file, std::string_view line,
                                        std::string_view column, std::string_view cell) {
  // The place is given from the outside in: file, line, column, then the cell as it was read.
  // exampleCellOutOfRange and exampleLabelInvalid take the same four in the same order, so a
  // caller can switch between them without rearranging.
  return catalogue::fill(catalogue::Key::exampleCellNotNumber, {file, line, column, cell});
}
inline std::string exampleCellOutOfRange(std::string_view file, std::string_view line,
                                         std::string_view column, std::string_view cell) {
  return catalogue::fill(catalogue::Key::exampleCellOutOfRange, {file, line, column, cell});
}
inline std::string exampleLabelInvalid(std::string_view file, std::string_view line,
                                       std::string_view column, std::string_view cell) {
  return catalogue::fill(catalogue::Key::exampleLabelInvalid, {file, line, column, cell});
}
inline std::string exampleClassUnknown(std::string_view file, std::string_view line,
                                       std::string_view name) {
  // Has no column, so {3} is the unknown class name here, where the cell messages have the column.
  return catalogue::fill(catalogue::Key::exampleClassUnknown, {file, line, name});
}
inline std::string exampleColumnCount(std::string_view file, std::string_view line,
                                      std::string_view found, std::string_view expected) {
  // What was found comes before what was expected. exampleHeaderColumnCount keeps this order, with
  // the header's count in the place of the expected one.
  return catalogue::fill(catalogue::Key::exampleColumnCount, {file, line, found, expected});
}
inline std::string exampleHeaderColumnCount(std::string_view file, std::string_view line,
                                            std::string_view found, std::string_view header) {
  return catalogue::fill(catalogue::Key::exampleHeaderColumnCount, {file, line, found, header});
}
inline std::string exampleFileEmpty(std::string_view file) {
  return catalogue::fill(catalogue::Key::exampleFileEmpty, {file});
}
inline std::string exampleFileTooLarge(std::string_view file) {
  return catalogue::fill(catalogue::Key::exampleFileTooLarge, {file});
}
inline std::string exampleFileTooManyRows(std::string_view file) {
  return catalogue::fill(catalogue::Key::exampleFileTooManyRows, {file});
}
inline std::string exampleFileDamaged(std::string_view file) {
  return catalogue::fill(catalogue::Key::exampleFileDamaged, {file});
}
inline std::string exampleFileTooFewColumns(std::string_view file, std::string_view columns,
                                            std::string_view needed) {
  // First the columns the file has, then how many are needed.
  return catalogue::fill(catalogue::Key::exampleFileTooFewColumns, {file, columns, needed});
}
inline std::string exampleInputsOutOfRange(std::string_view file, std::string_view count) {
  return catalogue::fill(catalogue::Key::exampleInputsOutOfRange, {file, count});
}
inline std::string exampleTargetsOutOfRange(std::string_view file, std::string_view count) {
  return catalogue::fill(catalogue::Key::exampleTargetsOutOfRange, {file, count});
}
// Takes no file and no number, unlike the range messages above it.
inline constexpr catalogue::Phrase kBiasAxonOutOfRange{catalogue::Key::kBiasAxonOutOfRange};
inline std::string testSetMismatch(std::string_view inputs, std::string_view targets,
                                   std::string_view trainingInputs,
                                   std::string_view trainingTargets) {
  // The pair of the test set comes first, then that of the training set. With 64 inputs and 10
  // targets to test against a training on 65 and 10, the arguments are 64, 10, 65, 10.
  return catalogue::fill(catalogue::Key::testSetMismatch, {inputs, targets, trainingInputs, trainingTargets});
}
inline std::string perceptronDoesNotFitSet(std::string_view neurons, std::string_view axons,
                                           std::string_view inputs, std::string_view targets) {
  // The two pairs run in opposite order. Inputs go with axons and targets with neurons, so {1} is
  // to be compared with {4} and {2} with {3}.
  return catalogue::fill(catalogue::Key::perceptronDoesNotFitSet, {neurons, axons, inputs, targets});
}
inline std::string perceptronNotOfSetSize(std::string_view neurons, std::string_view axons,
                                          std::string_view needNeurons,
                                          std::string_view needAxons) {
  // Here both pairs have neurons first: the size at hand, then the size needed. That differs from
  // perceptronDoesNotFitSet, which names the set by inputs and targets.
  return catalogue::fill(catalogue::Key::perceptronNotOfSetSize, {neurons, axons, needNeurons, needAxons});
}
inline constexpr catalogue::Phrase kNoExampleFile{catalogue::Key::kNoExampleFile};
inline constexpr catalogue::Phrase kSetFiguresSkipped{catalogue::Key::kSetFiguresSkipped};
inline constexpr catalogue::Phrase kNoTrainingExamples{catalogue::Key::kNoTrainingExamples};
// The Russian word after a count given as its decimal text: "одну эпоху", "две эпохи", "пять
// эпох" go by the last two digits.
inline std::string_view countedWord(std::string_view count, std::string_view one,
                                    std::string_view few, std::string_view many) {
  // Follows the Russian rule whatever language is chosen, because the words come from the caller
  // and not from the catalogue; countedForm is the one that follows the language. "21" gives form
  // 0 and so `one`, "12" gives form 2 and so `many`. The result is one of the caller's own views
  // and lasts no longer than the text behind it.
  const int form = catalogue::russianCountForm(count);
  return form == 0 ? one : form == 1 ? few : many;
}
inline std::string epochsAfterZa(std::string_view epochs) {
  using catalogue::Key;
  // Returns the count and its word together, "5" plus a space plus the word, so the sentences that
  // use it have one placeholder for both. Russian and English may choose differently: "21" takes
  // the first form in Russian, but the last in English, where just 1 is singular. The count is
  // made a std::string first because + does not join two string views.
  return std::string(epochs) + " " +
         std::string(catalogue::countedForm(epochs, Key::epochOneAfterZa, Key::epochFewAfterZa,
                                            Key::epochManyAfterZa));
}
// "из 21 примера", "из 5 примеров".
inline std::string_view examplesAfterIz(std::string_view count) {
  using catalogue::Key;
  // After "из" Russian has the same word for 2 to 4 as for 5 and more, so one key serves as both
  // few and many. "21" takes the singular in Russian, "22" and "25" the other form. Just the word
  // is returned; the count needs a placeholder of its own.
  return catalogue::countedForm(count, Key::exampleOneAfterIz, Key::exampleManyAfterIz,
                                Key::exampleManyAfterIz);
}
inline std::string_view numbersCounted(std::string_view count) {
  using catalogue::Key;
  // Here the three forms do differ: in Russian "1", "4" and "65" take numberOne, numberFew and
  // numberMany. The count itself is not part of the result.
  return catalogue::countedForm(count, Key::numberOne, Key::numberFew, Key::numberMany);
}
// The end of a training on a set, in the dialog and from perceptron-batch.
inline std::string setTrainingEpochsRun(std::string_view epochs) {
  // The count goes in bare, without the noun that epochsAfterZa would add, so the epochs must not
  // be passed through that function first.
  return catalogue::fill(catalogue::Key::setTrainingEpochsRun, {epochs});
}
inline constexpr catalogue::Phrase kSetTrainingStoppedEarly{catalogue::Key::kSetTrainingStoppedEarly};
// A text of its own because there is no count to name; setTrainingCancelled takes one.
inline constexpr catalogue::Phrase kSetTrainingCancelledBeforeFirstEpoch{catalogue::Key::kSetTrainingCancelledBeforeFirstEpoch};
inline std::string setTrainingCancelled(std::string_view epochs) {
  return catalogue::fill(catalogue::Key::setTrainingCancelled, {epochs});
}
inline std::string trainingPartNotLearned(std::string_view epochs, std::string_view correct,
                                          std::string_view total) {
  // The word in {4} agrees with the total in {3}, not with the number of correct ones: for 20
  // correct of 21, Russian takes the singular because of 21. The epochs in {1} already carry their
  // noun. Both the epochs string and the views live until fill has returned.
  return catalogue::fill(catalogue::Key::trainingPartNotLearned,
                         {epochsAfterZa(epochs), correct, total, examplesAfterIz(total)});
}
// The fact alone, when the trial has looked into the cause.
inline std::string trainingPartNotLearnedFact(std::string_view epochs, std::string_view correct,
                                              std::string_view total, std::string_view percent) {
  // The first four arguments match trainingPartNotLearned; the percentage is added as {5}. A
  // change in the order of one has to be weighed against the row of the other.
  return catalogue::fill(catalogue::Key::trainingPartNotLearnedFact,
                         {epochsAfterZa(epochs), correct, total, examplesAfterIz(total), percent});
}
// The diagnosis of a training part not learned: rates as percentages, shares as finished text.
// `advice` is the sentence that says where the proposed rate goes.
inline std::string rateTooLarge(std::string_view rate, std::string_view better,
                                std::string_view accuracy, std::string_view epochs, bool sampled,
                                std::string_view advice) {
  using catalogue::Key;
  // The order in the braces is not that of the parameters: the epochs, with their noun, are {3}
  // and the accuracy is {4}, though accuracy comes first in the signature. {5} says whether the
  // trial ran on a sample or on the whole part, and {6} is a finished sentence from the caller.
  return catalogue::fill(
      Key::rateTooLarge,
      {rate, better, epochsAfterZa(epochs), accuracy,
       catalogue::text(sampled ? Key::rateTrialSample : Key::rateTrialWholePart), advice});
}
inline std::string rateAdviceInWindow(std::string_view better) {
  // Makes the `advice` for rateTooLarge. Give both the same `better`, or the message proposes one
  // rate and advises another.
  return catalogue::fill(catalogue::Key::rateAdviceInWindow, {better});
}
inline std::string rateAdviceOnCommandLine(std::string_view better) {
  // The counterpart of rateAdviceInWindow for a user who sets the rate as an option; the caller
  // picks the one that fits where it runs.
  return catalogue::fill(catalogue::Key::rateAdviceOnCommandLine, {better});
}
inline constexpr catalogue::Phrase kSetTrainingUndo{catalogue::Key::kSetTrainingUndo};
inline std::string smallerRatesNoBetter(std::string_view smallest) {
  return catalogue::fill(catalogue::Key::smallerRatesNoBetter, {smallest});
}
inline constexpr catalogue::Phrase kRateTrialCancelled{catalogue::Key::kRateTrialCancelled};
inline std::string testPartNotLearned(std::string_view training, std::string_view test) {
  // The training part's figure comes first, then the test part's.
  return catalogue::fill(catalogue::Key::testPartNotLearned, {training, test});
}
// What a training used; the function's caption and the test part arrive as finished text.
inline std::string setTrainingUsed(std::string_view function, std::string_view rate,
                                   std::string_view epochs, std::string_view seed, bool biasAxon,
                                   bool normalised, std::string_view testPart) {
  using catalogue::Key;
  // The two flags become whole phrases, {5} for the bias axon and {6} for normalising, so each
  // language can word the negative in its own way. The flags stand side by side in the signature,
  // and swapping them compiles without complaint.
  return catalogue::fill(
      Key::setTrainingUsed,
      {function, rate, epochs, seed,
       catalogue::text(biasAxon ? Key::setTrainingWithBias : Key::setTrainingWithoutBias),
       catalogue::text(normalised ? Key::setTrainingNormalised : Key::setTrainingNotNormalised),
       testPart});
}
inline std::string setTrainingTestShare(std::string_view percent) {
  // Makes a text for the testPart of setTrainingUsed, as do setTrainingTestFile for a separate
  // file and kSetTrainingNoTest for a training without a test.
  return catalogue::fill(catalogue::Key::setTrainingTestShare, {percent});
}
inline std::string setTrainingTestFile(std::string_view file) {
  return catalogue::fill(catalogue::Key::setTrainingTestFile, {file});
}
inline constexpr catalogue::Phrase kSetTrainingNoTest{catalogue::Key::kSetTrainingNoTest};
// The progress line while the trial runs.
inline std::string rateTrialProgress(std::string_view rate, std::string_view step,
                                     std::string_view steps) {
  // The rate being tried, then the number of this step and of all steps.
  return catalogue::fill(catalogue::Key::rateTrialProgress, {rate, step, steps});
}
inline std::string trainingPartNotWithinAccuracy(std::string_view epochs) {
  // epochsAfterZa adds the noun here, so the caller passes the bare number.
  return catalogue::fill(catalogue::Key::trainingPartNotWithinAccuracy, {epochsAfterZa(epochs)});
}
inline std::string setTakesPerceptronSize(std::string_view neurons, std::string_view axons,
                                          std::string_view nowNeurons, std::string_view nowAxons) {
  // The size the set asks for comes first, the present size second, both as neurons and then
  // axons.
  return catalogue::fill(catalogue::Key::setTakesPerceptronSize, {neurons, axons, nowNeurons, nowAxons});
}

// The evaluation of a set as text, for the dialog and the batch tool.
inline constexpr catalogue::Phrase kEvaluationExamples{catalogue::Key::kEvaluationExamples};
inline constexpr catalogue::Phrase kEvaluationMeanSquaredError{catalogue::Key::kEvaluationMeanSquaredError};
inline constexpr catalogue::Phrase kEvaluationAccuracy{catalogue::Key::kEvaluationAccuracy};
inline constexpr catalogue::Phrase kConfusionTitle{catalogue::Key::kConfusionTitle};
inline constexpr catalogue::Phrase kConfusionCorner{catalogue::Key::kConfusionCorner};
inline constexpr catalogue::Phrase kClassPrecision{catalogue::Key::kClassPrecision};
inline constexpr catalogue::Phrase kClassRecall{catalogue::Key::kClassRecall};
inline constexpr catalogue::Phrase kNoValue{catalogue::Key::kNoValue};
inline constexpr catalogue::Phrase kTrainingPart{catalogue::Key::kTrainingPart};
inline constexpr catalogue::Phrase kTestPart{catalogue::Key::kTestPart};

// The batch tool perceptron-batch. Its help names the transfer functions, which arrive as
// finished text from the transfer table.
inline constexpr catalogue::Phrase kBatchUsageBeforeFunctions{catalogue::Key::kBatchUsageBeforeFunctions};
inline constexpr catalogue::Phrase kBatchUsageAfterFunctions{catalogue::Key::kBatchUsageAfterFunctions};
inline std::string batchUsage(std::string_view functionNames) {
  // The help is joined from three pieces and not filled, so the list of functions comes from the
  // caller and need not be written into either language. Nothing is put between the pieces: spaces
  // and line breaks around the names have to be in the texts themselves.
  return std::string(kBatchUsageBeforeFunctions) + std::string(functionNames) +
         std::string(kBatchUsageAfterFunctions);
}
inline constexpr catalogue::Phrase kBatchTryHelp{catalogue::Key::kBatchTryHelp};
inline constexpr catalogue::Phrase kBatchNoCommand{catalogue::Key::kBatchNoCommand};
inline std::string batchUnknownCommand(std::string_view command) {
  return catalogue::fill(catalogue::Key::batchUnknownCommand, {command});
}
inline std::string batchBadOption(std::string_view option) {
  return catalogue::fill(catalogue::Key::batchBadOption, {option});
}
inline std::string batchBadValue(std::string_view option, std::string_view value) {
  return catalogue::fill(catalogue::Key::batchBadValue, {option, value});
}
inline std::string batchUnknownFunction(std::string_view name) {
  return catalogue::fill(catalogue::Key::batchUnknownFunction, {name});
}
inline constexpr catalogue::Phrase kBatchNeedsOut{catalogue::Key::kBatchNeedsOut};
inline std::string batchWrongArgumentCount(std::string_view command) {
  return catalogue::fill(catalogue::Key::batchWrongArgumentCount, {command});
}
inline std::string batchInputLineNotNumber(std::string_view file, std::string_view line,
                                           std::string_view text) {
  // The place comes first, as in the messages about examples, and then the text that was read;
  // there is no column.
  return catalogue::fill(catalogue::Key::batchInputLineNotNumber, {file, line, text});
}
inline std::string batchInputCount(std::string_view file, std::string_view found,
                                   std::string_view axons) {
  return catalogue::fill(catalogue::Key::batchInputCount, {file, found, axons});
}
inline std::string batchProgress(std::string_view epoch, std::string_view epochs,
                                 std::string_view percent) {
  // The epoch reached, the number of epochs, then the percentage, all as finished text.
  return catalogue::fill(catalogue::Key::batchProgress, {epoch, epochs, percent});
}
inline std::string batchSaved(std::string_view file, std::string_view neurons,
                              std::string_view axons) {
  return catalogue::fill(catalogue::Key::batchSaved, {file, neurons, axons});
}
// The batch tool's own failures: every one naming its file, as a grading script's log should
// read. The file names and the system's reasons arrive as finished text.
inline std::string batchOutputFailed(std::string_view reason) {
  // The reason is an argument of the pattern here, not something added after a colon by
  // withReason, so the row itself decides where it stands.
  return catalogue::fill(catalogue::Key::batchOutputFailed, {reason});
}
inline std::string batchErrorOutputFailed(std::string_view reason) {
  return catalogue::fill(catalogue::Key::batchErrorOutputFailed, {reason});
}
inline std::string batchMissingValue(std::string_view option) {
  // Three faults of an option's value are kept apart: no value at all here, a value where none is
  // taken, and a value that is there but empty.
  return catalogue::fill(catalogue::Key::batchMissingValue, {option});
}
inline std::string batchOptionTakesNoValue(std::string_view option) {
  return catalogue::fill(catalogue::Key::batchOptionTakesNoValue, {option});
}
inline std::string batchEmptyValue(std::string_view option) {
  return catalogue::fill(catalogue::Key::batchEmptyValue, {option});
}
inline constexpr catalogue::Phrase kBatchMinAccuracyNeedsLabels{catalogue::Key::kBatchMinAccuracyNeedsLabels};
inline constexpr catalogue::Phrase kBatchJsonNotForCompute{catalogue::Key::kBatchJsonNotForCompute};
inline constexpr catalogue::Phrase kBatchGridOnlyForPictures{catalogue::Key::kBatchGridOnlyForPictures};
inline std::string batchGridDoesNotFit(std::string_view file, std::string_view why) {
  // `why` is a finished text that goes in whole after the file, so it should not name the file
  // again.
  return catalogue::fill(catalogue::Key::batchGridDoesNotFit, {file, why});
}
inline std::string batchCannotRead(std::string_view path, std::string_view reason) {
  // With an empty reason the message ends after the path, without a colon; with one, ": " and the
  // reason follow. The parentheses are needed because ?: binds more weakly than +, and both
  // branches are std::string so that the conditional has one type.
  return catalogue::fill(catalogue::Key::batchCannotRead, {path}) +
         (reason.empty() ? std::string() : ": " + std::string(reason));
}
inline std::string batchCannotWrite(std::string_view path, std::string_view reason) {
  // Builds its ending as batchCannotRead does; keep the two alike so that reading and writing
  // failures look the same in a log.
  return catalogue::fill(catalogue::Key::batchCannotWrite, {path}) +
         (reason.empty() ? std::string() : ": " + std::string(reason));
}
inline std::string batchPerceptronUnreadable(std::string_view file, std::string_view line,
                                             std::string_view why) {
  // Supplies the place for a fault that does not name it: batchLineNotNumber and the texts after
  // it, down to kBatchFileEndsEarly, take neither a file nor a line number, and such a text goes
  // in as `why`.
  return catalogue::fill(catalogue::Key::batchPerceptronUnreadable, {file, line, why});
}
inline std::string batchLineNotNumber(std::string_view text) {
  return catalogue::fill(catalogue::Key::batchLineNotNumber, {text});
}
inline std::string batchLineNotInteger(std::string_view text) {
  return catalogue::fill(catalogue::Key::batchLineNotInteger, {text});
}
inline std::string batchLineOutOfRange(std::string_view text) {
  return catalogue::fill(catalogue::Key::batchLineOutOfRange, {text});
}
inline constexpr catalogue::Phrase kBatchFileEndsEarly{catalogue::Key::kBatchFileEndsEarly};
inline std::string batchTrainingDiverged(std::string_view file, bool normalised) {
  // The flag chooses between two whole sentences and is not shown itself. Both rows get the file
  // as their one argument.
  return catalogue::fill(normalised ? catalogue::Key::batchNormalisedTrainingDiverged
                                    : catalogue::Key::batchTrainingDiverged,
                         {file});
}
// This and the next two are wordings for an arithmetic fault that batchArithmeticFailed can take
// as `fault`, with the file added there.
inline constexpr catalogue::Phrase kBatchOverflow{catalogue::Key::kBatchOverflow};
inline constexpr catalogue::Phrase kBatchDivisionByZero{catalogue::Key::kBatchDivisionByZero};
inline constexpr catalogue::Phrase kBatchInvalidOperation{catalogue::Key::kBatchInvalidOperation};
inline std::string batchArithmeticFailed(std::string_view file, std::string_view fault) {
  return catalogue::fill(catalogue::Key::batchArithmeticFailed, {file, fault});
}
// A message of the core that names no file, with the files it is about after it.
inline std::string batchAboutFiles(std::string_view message, std::string_view files) {
  // Joined by hand, since the message is already finished: "m" and "a, b" give "m (a, b)". The
  // brackets are added even for an empty `files`, so the caller should have at least one name.
  return std::string(message) + " (" + std::string(files) + ")";
}

// The place of a number that does not parse, one sentence after the reader's own message. The
// captions, line numbers and counts arrive as finished text.
inline std::string listLineBlank(std::string_view caption, std::string_view line) {
  // Blank and wrong lines have separate texts with the same arguments: the list's caption, then
  // the line. The line's content is not repeated in either.
  return catalogue::fill(catalogue::Key::listLineBlank, {caption, line});
}
inline std::string listLineWrong(std::string_view caption, std::string_view line) {
  return catalogue::fill(catalogue::Key::listLineWrong, {caption, line});
}
// "Во входе 4 числа, а аксонов 65"; `opening` when it starts the sentence.
inline std::string inputNumberCount(bool opening, std::string_view numbers,
                                    std::string_view axons) {
  // Both keys take the same three arguments, so the flag changes the wording alone. The word in
  // {2} agrees with `numbers`: for "4" Russian takes numberFew. No word is chosen for the axons;
  // in the example above their count follows the noun, which then does not change with it.
  return catalogue::fill(
      opening ? catalogue::Key::inputNumberCountOpening : catalogue::Key::inputNumberCount,
      {numbers, numbersCounted(numbers), axons});
}
inline std::string resultNumberCount(bool opening, std::string_view caption,
                                     std::string_view numbers, std::string_view neurons) {
  // The caption comes first here, which moves the count to {2} and its word to {3}, one place
  // further than in inputNumberCount.
  return catalogue::fill(
      opening ? catalogue::Key::resultNumberCountOpening : catalogue::Key::resultNumberCount,
      {caption, numbers, numbersCounted(numbers), neurons});
}
// A layer trained on a set with a bias axon takes the constant 1 as its last input.
inline std::string biasInputLast(std::string_view line) {
  return catalogue::fill(catalogue::Key::biasInputLast, {line});
}
inline std::string fieldBlank(std::string_view caption) {
  // For a single field, so there is a caption and no line, unlike listLineBlank. fieldWrong is its
  // pair for a field that holds something that is not a number.
  return catalogue::fill(catalogue::Key::fieldBlank, {caption});
}
inline std::string fieldWrong(std::string_view caption) {
  return catalogue::fill(catalogue::Key::fieldWrong, {caption});
}
// A text that the other decimal separator would have made a number.
inline constexpr catalogue::Phrase kFractionWithComma{catalogue::Key::kFractionWithComma};
inline constexpr catalogue::Phrase kFractionWithFullStop{catalogue::Key::kFractionWithFullStop};

// The help window.
inline constexpr catalogue::Phrase kManualNotFound{catalogue::Key::kManualNotFound};
inline constexpr catalogue::Phrase kNotFoundInManual{catalogue::Key::kNotFoundInManual};

// The input grid the weights' pictures are drawn on; the numbers arrive as finished text.
inline std::string inputGridEmpty(std::string_view columns, std::string_view rows) {
  // Columns come before rows, the opposite of the neurons-then-axons order used for the matrix.
  // inputGridMismatch keeps to columns first as well.
  return catalogue::fill(catalogue::Key::inputGridEmpty, {columns, rows});
}
inline std::string inputGridMoreThan(std::string_view count) {
  return catalogue::fill(catalogue::Key::inputGridMoreThan, {count});
}
inline std::string inputGridMismatch(std::string_view columns, std::string_view rows, bool biasAxon,
                                     std::string_view gridAxons, std::string_view axons) {
  using catalogue::Key;
  // Without a bias axon {3} is an empty view and vanishes from the sentence, so any space or comma
  // around that part has to belong to the inputGridBiasInput text. The word in {5} agrees with
  // gridAxons in {4}, not with the perceptron's own axons in {6}. Nothing is multiplied here: for
  // a grid of 8 by 8 with a bias input the caller passes 65 itself.
  return catalogue::fill(
      Key::inputGridMismatch,
      {columns, rows, biasAxon ? catalogue::text(Key::inputGridBiasInput) : std::string_view(),
       gridAxons,
       catalogue::countedForm(gridAxons, Key::axonOne, Key::axonFew, Key::axonMany), axons});
}

// Weights exchanged with other programs as .csv and .npy; file names, places and counts arrive
// as finished text.
inline std::string weightFileFormatUnknown(std::string_view file) {
  return catalogue::fill(catalogue::Key::weightFileFormatUnknown, {file});
}
inline std::string exportFormatUnknown(std::string_view file) {
  return catalogue::fill(catalogue::Key::exportFormatUnknown, {file});
}
inline std::string weightFileEmpty(std::string_view file) {
  return catalogue::fill(catalogue::Key::weightFileEmpty, {file});
}
inline std::string weightRowLength(std::string_view file, std::string_view line,
                                   std::string_view found, std::string_view expected) {
  // Same order as exampleColumnCount: the place, the length found, the length expected.
  return catalogue::fill(catalogue::Key::weightRowLength, {file, line, found, expected});
}
inline std::string weightCellNotFinite(std::string_view file, std::string_view line,
                                       std::string_view column, std::string_view cell) {
  // Same four arguments as exampleCellNotNumber, with the cell as it was read at the end.
  return catalogue::fill(catalogue::Key::weightCellNotFinite, {file, line, column, cell});
}
// The count message is the one Open gives.
inline std::string weightFileCounts(std::string_view file, std::string_view countMessage) {
  // countMessage is a finished sentence, such as neuronCountOutOfRange returns, and it does not
  // name the file; this adds it.
  return catalogue::fill(catalogue::Key::weightFileCounts, {file, countMessage});
}
inline std::string npyRefused(std::string_view file, std::string_view reason) {
  // The npy texts below take no file name, so each is meant to go in here as the reason, which
  // keeps the naming of the file in one place.
  return catalogue::fill(catalogue::Key::npyRefused, {file, reason});
}
inline constexpr catalogue::Phrase kNpyEmpty{catalogue::Key::kNpyEmpty};
inline constexpr catalogue::Phrase kNpyNoSignature{catalogue::Key::kNpyNoSignature};
inline constexpr catalogue::Phrase kNpyHeaderCut{catalogue::Key::kNpyHeaderCut};
inline constexpr catalogue::Phrase kNpyHeaderUnreadable{catalogue::Key::kNpyHeaderUnreadable};
inline std::string npyDataCut(std::string_view found, std::string_view expected) {
  // Found before expected, as in npyDataExtra. The unit is not passed, so both numbers must be in
  // the one the catalogue's row names.
  return catalogue::fill(catalogue::Key::npyDataCut, {found, expected});
}
inline std::string npyDataExtra(std::string_view found, std::string_view expected) {
  return catalogue::fill(catalogue::Key::npyDataExtra, {found, expected});
}
inline std::string npyVersion(std::string_view version) {
  return catalogue::fill(catalogue::Key::npyVersion, {version});
}
inline std::string npyType(std::string_view descr) {
  // `descr` is the entry of a .npy header that describes the element type, for example <f8 for a
  // little-endian double. It is shown as given.
  return catalogue::fill(catalogue::Key::npyType, {descr});
}
inline std::string npyShape(std::string_view shape) {
  return catalogue::fill(catalogue::Key::npyShape, {shape});
}
inline std::string npyNotFinite(std::string_view row, std::string_view column) {
  // Row and column take the place of a line number, because the data of a .npy file is binary and
  // has no lines.
  return catalogue::fill(catalogue::Key::npyNotFinite, {row, column});
}
inline std::string weightsExported(std::string_view file, std::string_view neurons,
                                   std::string_view axons) {
  // Takes the file, neurons and axons in the order of batchSaved.
  return catalogue::fill(catalogue::Key::weightsExported, {file, neurons, axons});
}

inline std::string batchNeedsOutFile(std::string_view command) {
  // Names the command that lacks its output file; kBatchNeedsOut is a fixed text without one.
  return catalogue::fill(catalogue::Key::batchNeedsOutFile, {command});
}

inline std::string reportSaved(std::string_view file) {
  return catalogue::fill(catalogue::Key::reportSaved, {file});
}

// Grading a folder of perceptrons against a test set.
inline constexpr catalogue::Phrase kBatchGradeNeedsSet{catalogue::Key::kBatchGradeNeedsSet};
inline constexpr catalogue::Phrase kBatchGradeNoFiles{catalogue::Key::kBatchGradeNoFiles};
inline constexpr catalogue::Phrase kBatchGradeCsvOrJson{catalogue::Key::kBatchGradeCsvOrJson};
inline constexpr catalogue::Phrase kGradeHeads{catalogue::Key::kGradeHeads};
inline constexpr catalogue::Phrase kGradePassed{catalogue::Key::kGradePassed};
inline constexpr catalogue::Phrase kGradeFailed{catalogue::Key::kGradeFailed};
inline std::string gradeFolderEmpty(std::string_view folder) {
  return catalogue::fill(catalogue::Key::gradeFolderEmpty, {folder});
}
inline std::string gradeSummary(std::string_view graded, std::string_view passed,
                                std::string_view failed) {
  // The three counts are shown as they come. Nothing here checks that passed and failed add up to
  // graded.
  return catalogue::fill(catalogue::Key::gradeSummary, {graded, passed, failed});
}

}  // namespace perceptron::messages
