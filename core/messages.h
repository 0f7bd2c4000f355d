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

// The matrix holds at most 1000 rows and 1000 columns.
inline std::string neuronCountOutOfRange(std::int32_t count) {
  return "Количество нейронов " + std::to_string(count) + " вне допустимого диапазона 0..1000";
}
inline std::string axonCountOutOfRange(std::int32_t count) {
  return "Количество аксонов " + std::to_string(count) + " вне допустимого диапазона 0..1000";
}

inline constexpr std::string_view kConfirmCaption = "Confirm";
inline constexpr std::string_view kConfirmSaveQuestion =
    "Вы действительно хотите сохранить изменённый файл?";

}  // namespace perceptron::messages
