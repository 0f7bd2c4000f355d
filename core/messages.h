#pragma once

// Every text the program shows to report a failure or to ask a question lives here.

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
         std::string(percent) + " %.";
}

}  // namespace perceptron::messages
