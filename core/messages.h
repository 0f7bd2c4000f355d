#pragma once

// Every text the program shows to report a failure or to ask a question lives here.

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

namespace perceptron::messages {

inline constexpr std::string_view kProgramTitle = "Редактор однослойных перцептронов";

inline constexpr std::string_view kFloatingPointOverflow = "Floating point overflow";
inline constexpr std::string_view kFloatingPointDivisionByZero = "Floating point division by zero";
inline constexpr std::string_view kInvalidFloatingPointOperation =
    "Invalid floating point operation";

inline std::string notValidFloat(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}
inline std::string notValidInteger(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}
inline std::string cannotOpenFile(std::string_view name) {
  return "Cannot open file " + std::string(name);
}
inline std::string cannotCreateFile(std::string_view name) {
  return "Cannot create file " + std::string(name);
}

// Why a file could not be opened or created, appended to the message as ": reason". The texts
// are the program's own, so the message reads the same whatever language the system speaks.
inline std::string systemReason(int error) {
  switch (error) {
    case ENOSPC:
      return "нет места на устройстве";
    case EACCES:
    case EPERM:
      return "доступ запрещён";
    case EROFS:
      return "файловая система доступна только для чтения";
    case EDQUOT:
      return "превышена дисковая квота";
    case ENOENT:
      return "нет такого файла или папки";
    case ENOTDIR:
      return "часть пути не является папкой";
    case EISDIR:
      return "это папка";
    case EIO:
      return "ошибка ввода-вывода";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    case ELOOP:
      return "слишком много символических ссылок";
    case EFBIG:
      return "файл слишком велик";
    case EMFILE:
    case ENFILE:
      return "открыто слишком много файлов";
    case ENOMEM:
      return "недостаточно памяти";
    default:
      return "системная ошибка " + std::to_string(error);
  }
}
inline std::string withReason(std::string message, std::string_view reason) {
  return message + ": " + std::string(reason);
}

// Reasons of the program's own, in the same place as the system's.
inline constexpr std::string_view kNotAPlainFile = "это не обычный файл";
inline constexpr std::string_view kBufferIsALink =
    "это символическая ссылка, буфер через неё не читается и не записывается";
inline constexpr std::string_view kFileTooLarge = "файл больше 256 МиБ";
inline std::string tooManyLines(std::string_view count) {
  return "в файле больше " + std::string(count) + " строк";
}

// A vector list holds at most this much; the bounds arrive as finished text.
inline std::string vectorListTooLarge(std::string_view lines, std::string_view mebibytes) {
  return "В списке может быть не больше " + std::string(lines) + " строк и " +
         std::string(mebibytes) + " МиБ текста; список не изменён";
}
inline std::string bufferTooLarge(std::string_view name, std::string_view lines,
                                  std::string_view mebibytes) {
  return "Буфер " + std::string(name) + " не загружен. " + vectorListTooLarge(lines, mebibytes);
}
inline std::string pasteTooLarge(std::string_view lines, std::string_view mebibytes) {
  return "Текст не вставлен. " + vectorListTooLarge(lines, mebibytes);
}

// The matrix holds at most 1000 rows and 1000 columns; the count arrives as finished text.
inline std::string neuronCountOutOfRange(std::string_view count) {
  return "Количество нейронов " + std::string(count) + " вне допустимого диапазона 0..1000";
}
inline std::string axonCountOutOfRange(std::string_view count) {
  return "Количество аксонов " + std::string(count) + " вне допустимого диапазона 0..1000";
}

inline constexpr std::string_view kOutOfMemory = "Недостаточно памяти для этой команды";

// The command line names more than the one file a window can hold.
inline constexpr std::string_view kOneFileToOpen = "Можно открыть только один файл.";

inline constexpr std::string_view kConfirmCaption = "Confirm";
inline constexpr std::string_view kConfirmSaveQuestion =
    "Вы действительно хотите сохранить изменённый файл?";

// Asked before unsaved changes would be lost: on closing the window, Open and Create.
inline std::string saveChangesQuestion(std::string_view name) {
  return "Сохранить изменения в перцептроне «" + std::string(name) + "»?";
}
inline constexpr std::string_view kSaveChangesSave = "Сохранить";
inline constexpr std::string_view kSaveChangesDiscard = "Не сохранять";
inline constexpr std::string_view kSaveChangesCancel = "Отмена";

// The end of the iterative training; numbers arrive as finished text.
inline std::string passCountNoun(std::int64_t count) {
  const std::int64_t lastTwo = count % 100;
  const std::int64_t last = count % 10;
  if (last == 1 && lastTwo != 11) return "проход";
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "прохода";
  return "проходов";
}
inline std::string trainingStopped(std::string_view neuron, std::string_view neuronCount) {
  return "Обучение прервано пользователем на нейроне " + std::string(neuron) + " из " +
         std::string(neuronCount) + ".";
}
inline std::string neuronMissedAccuracy(std::string_view neuron, std::string_view passLimit,
                                        std::string_view passNoun) {
  return "Нейрон " + std::string(neuron) + " не достиг заданной точности за " +
         std::string(passLimit) + " " + std::string(passNoun) + ".";
}
inline std::string neuronsMissedAccuracy(std::string_view neurons, std::string_view passLimit,
                                         std::string_view passNoun) {
  return "Нейроны " + std::string(neurons) + " не достигли заданной точности за " +
         std::string(passLimit) + " " + std::string(passNoun) + ".";
}
inline constexpr std::string_view kNeuronListSeparator = ", ";
inline std::string moreNeurons(std::string_view count) { return " и ещё " + std::string(count); }

// The progress dialog of the iterative training.
inline constexpr std::string_view kTrainingProgressTitle = "Обучение";
inline constexpr std::string_view kTrainingCancel = "Отмена";
inline std::string trainingNeuronProgress(std::string_view neuron, std::string_view neuronCount) {
  return "Нейрон " + std::string(neuron) + " из " + std::string(neuronCount);
}
inline std::string trainingPassProgress(std::string_view pass) {
  return "Проход: " + std::string(pass);
}
inline std::string trainingErrorProgress(std::string_view error) {
  return "Ошибка: " + std::string(error);
}

// The summary at the end of the iterative training: one tab-separated line per neuron.
inline constexpr std::string_view kSummaryHeads = "Нейрон\tПроходов\t|Ошибка|\tИтог";
inline constexpr std::string_view kNeuronReached = "точность достигнута";
inline constexpr std::string_view kNeuronMissed = "не достигнута";
inline constexpr std::string_view kNeuronStopped = "прервано";
inline constexpr std::string_view kNeuronOverflowed = "переполнение";
inline constexpr std::string_view kTrainingDiverged =
    "Обучение расходится: скорость обучения слишком велика для этих входов. Ctrl+Z вернёт "
    "веса, какими они были до обучения.";
// The percentage arrives as finished text.
inline std::string linearRateBound(std::string_view percent) {
  return " Линейный нейрон обучается, только пока скорость × (x₁² + … + x_M²) < 2: здесь это "
         "скорость обучения меньше " +
         std::string(percent) + "\u00A0%.";
}

// The error curve of the training's progress dialog.
inline constexpr std::string_view kErrorCurveName = "Кривая ошибки";
inline constexpr std::string_view kErrorCurveDescription =
    "Модуль ошибки нейрона по проходам, логарифмическая шкала";
inline constexpr std::string_view kErrorCurvePassAxis = "Проход";

// The end of the iterative training with its summary.
inline constexpr std::string_view kTrainingReportTitle = "Итоги обучения";
inline constexpr std::string_view kTrainingReportTableName = "Итоги по нейронам";
inline constexpr std::string_view kTrainingReportCopy = "Копировать";
inline constexpr std::string_view kTrainingReportCompleted = "Обучение завершено.";

}  // namespace perceptron::messages
