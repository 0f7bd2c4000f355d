// SPDX-License-Identifier: GPL-3.0-or-later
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
// The editor was started where no window can be shown.
inline constexpr std::string_view kNoGraphicalSession =
    "perceptron-editor: нет графического сеанса (X11 или Wayland), окно показать негде; "
    "без дисплея запустите редактор так: xvfb-run perceptron-editor";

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

// Training on a set of examples. File names, numbers and places arrive as finished text.
inline std::string exampleCellNotNumber(std::string_view file, std::string_view line,
                                        std::string_view column, std::string_view cell) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) + ", столбец " +
         std::string(column) + ": «" + std::string(cell) + "» — не число";
}
inline std::string exampleCellOutOfRange(std::string_view file, std::string_view line,
                                         std::string_view column, std::string_view cell) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) + ", столбец " +
         std::string(column) + ": число «" + std::string(cell) + "» вне диапазона double";
}
inline std::string exampleLabelInvalid(std::string_view file, std::string_view line,
                                       std::string_view column, std::string_view cell) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) + ", столбец " +
         std::string(column) + ": метка класса «" + std::string(cell) +
         "» должна быть целым числом от 0 до 999";
}
inline std::string exampleClassUnknown(std::string_view file, std::string_view line,
                                       std::string_view name) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) + ": класса «" +
         std::string(name) + "» нет в обучающем файле";
}
inline std::string exampleColumnCount(std::string_view file, std::string_view line,
                                      std::string_view found, std::string_view expected) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) + ": столбцов " +
         std::string(found) + ", а в первой строке данных " + std::string(expected);
}
inline std::string exampleHeaderColumnCount(std::string_view file, std::string_view line,
                                            std::string_view found, std::string_view header) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) + ": столбцов " +
         std::string(found) + ", а в заголовке " + std::string(header);
}
inline std::string exampleFileEmpty(std::string_view file) {
  return "Файл " + std::string(file) + ": в нём нет ни одного примера";
}
inline std::string exampleFileTooLarge(std::string_view file) {
  return "Файл " + std::string(file) + " больше 256 МиБ";
}
inline std::string exampleFileTooManyRows(std::string_view file) {
  return "Файл " + std::string(file) + ": примеров больше 1000000";
}
inline std::string exampleFileDamaged(std::string_view file) {
  return "Файл " + std::string(file) + ": сжатые данные повреждены";
}
inline std::string exampleFileTooFewColumns(std::string_view file, std::string_view columns,
                                            std::string_view needed) {
  return "Файл " + std::string(file) + ": столбцов " + std::string(columns) +
         ", а нужно не меньше " + std::string(needed) + " (входы и цели)";
}
inline std::string exampleInputsOutOfRange(std::string_view file, std::string_view count) {
  return "Файл " + std::string(file) + ": входов " + std::string(count) +
         ", а перцептрон допускает не больше 1000 аксонов";
}
inline std::string exampleTargetsOutOfRange(std::string_view file, std::string_view count) {
  return "Файл " + std::string(file) + ": целей (классов) " + std::string(count) +
         ", а перцептрон допускает не больше 1000 нейронов";
}
inline constexpr std::string_view kBiasAxonOutOfRange =
    "С входом смещения аксонов станет 1001, а перцептрон допускает не больше 1000";
inline std::string testSetMismatch(std::string_view inputs, std::string_view targets,
                                   std::string_view trainingInputs,
                                   std::string_view trainingTargets) {
  return "В тестовом наборе входов " + std::string(inputs) + " и целей " + std::string(targets) +
         ", а в обучающем — " + std::string(trainingInputs) + " и " + std::string(trainingTargets);
}
inline std::string perceptronDoesNotFitSet(std::string_view neurons, std::string_view axons,
                                           std::string_view inputs, std::string_view targets) {
  return "Перцептрон " + std::string(neurons) + "x" + std::string(axons) +
         " не подходит к набору: входов " + std::string(inputs) + ", целей " + std::string(targets);
}
inline std::string perceptronNotOfSetSize(std::string_view neurons, std::string_view axons,
                                          std::string_view needNeurons,
                                          std::string_view needAxons) {
  return "Обучение не может начаться с весов перцептрона " + std::string(neurons) + "x" +
         std::string(axons) + ": набору нужен перцептрон " + std::string(needNeurons) + "x" +
         std::string(needAxons);
}
inline constexpr std::string_view kNoExampleFile = "Укажите файл набора примеров";
inline constexpr std::string_view kSetFiguresSkipped =
    "Обучение закончено, подсчёт итогов прерван: перцептрон получил обученные веса, итоги не "
    "подсчитаны.";
inline constexpr std::string_view kNoTrainingExamples =
    "Для обучения не осталось ни одного примера: уменьшите тестовую долю";
// The Russian word after a count given as its decimal text: "одну эпоху", "две эпохи", "пять
// эпох" go by the last two digits.
inline std::string_view countedWord(std::string_view count, std::string_view one,
                                    std::string_view few, std::string_view many) {
  int lastTwo = 0;
  for (const char c : count)
    if (c >= '0' && c <= '9') lastTwo = (lastTwo * 10 + (c - '0')) % 100;
  if (lastTwo / 10 == 1) return many;
  if (lastTwo % 10 == 1) return one;
  if (lastTwo % 10 >= 2 && lastTwo % 10 <= 4) return few;
  return many;
}
inline std::string epochsAfterZa(std::string_view epochs) {
  return std::string(epochs) + " " + std::string(countedWord(epochs, "эпоху", "эпохи", "эпох"));
}
// The end of a training on a set, in the dialog and from perceptron-batch.
inline std::string setTrainingEpochsRun(std::string_view epochs) {
  return "Эпох: " + std::string(epochs);
}
inline constexpr std::string_view kSetTrainingStoppedEarly =
    "Все обучающие примеры в пределах точности: обучение остановлено.";
inline constexpr std::string_view kSetTrainingCancelledBeforeFirstEpoch =
    "Обучение прервано до конца первой эпохи: перцептрон не изменён.";
inline std::string setTrainingCancelled(std::string_view epochs) {
  return "Обучение прервано: перцептрон получил веса после эпохи " + std::string(epochs) + ".";
}
inline std::string trainingPartNotLearned(std::string_view epochs, std::string_view correct,
                                          std::string_view total) {
  return "Один слой не выучил обучающую часть за " + epochsAfterZa(epochs) + ": верно распознано " +
         std::string(correct) + " из " + std::string(total) + " " +
         std::string(countedWord(total, "примера", "примеров", "примеров")) +
         ". Если классы нельзя разделить гиперплоскостью, как в XOR, однослойный "
         "перцептрон не выучит их ни за какое число эпох";
}
// The fact alone, when the trial has looked into the cause.
inline std::string trainingPartNotLearnedFact(std::string_view epochs, std::string_view correct,
                                              std::string_view total, std::string_view percent) {
  return "Один слой не выучил обучающую часть за " + epochsAfterZa(epochs) + ": верно распознано " +
         std::string(correct) + " из " + std::string(total) + " " +
         std::string(countedWord(total, "примера", "примеров", "примеров")) + " (" +
         std::string(percent) + ")";
}
// The diagnosis of a training part not learned: rates as percentages, shares as finished text.
// `advice` is the sentence that says where the proposed rate goes.
inline std::string rateTooLarge(std::string_view rate, std::string_view better,
                                std::string_view accuracy, std::string_view epochs, bool sampled,
                                std::string_view advice) {
  return "Скорость обучения " + std::string(rate) +
         " % для этого набора слишком велика: пробное обучение при скорости " +
         std::string(better) + " % за " + epochsAfterZa(epochs) + " верно распознало " +
         std::string(accuracy) + (sampled ? " выборки из обучающей части" : " обучающей части") +
         ". " + std::string(advice);
}
inline std::string rateAdviceInWindow(std::string_view better) {
  return "Задайте скорость " + std::string(better) + " % в главном окне и обучите снова.";
}
inline std::string rateAdviceOnCommandLine(std::string_view better) {
  return "Задайте --rate=" + std::string(better) + " и обучите снова.";
}
inline constexpr std::string_view kSetTrainingUndo =
    " «Отменить» (Ctrl+Z) вернёт перцептрон, каким он был до обучения.";
inline std::string smallerRatesNoBetter(std::string_view smallest) {
  return "Пробное обучение при меньших скоростях, до " + std::string(smallest) +
         " %, не выучило её лучше. Если классы нельзя разделить гиперплоскостью, как в XOR, "
         "однослойный перцептрон не выучит их ни за какое число эпох.";
}
inline constexpr std::string_view kRateTrialCancelled =
    "Проверка меньших скоростей прервана: почему обучающая часть не выучена, не выяснено.";
inline std::string testPartNotLearned(std::string_view training, std::string_view test) {
  return "Обучающая часть выучена (" + std::string(training) + "), а тестовая — нет (" +
         std::string(test) +
         "): примеров слишком мало, или перцептрон переобучился — запомнил обучающие примеры, "
         "не уловив общего.";
}
// What a training used; the function's caption and the test part arrive as finished text.
inline std::string setTrainingUsed(std::string_view function, std::string_view rate,
                                   std::string_view epochs, std::string_view seed, bool biasAxon,
                                   bool normalised, std::string_view testPart) {
  return "Обучение: S-функция " + std::string(function) + ", скорость обучения " +
         std::string(rate) + " %, эпох " + std::string(epochs) + ", зерно " + std::string(seed) +
         (biasAxon ? ", со входом смещения" : ", без входа смещения") +
         (normalised ? ", входы нормированы" : ", входы не нормированы") + ", " +
         std::string(testPart) + ".";
}
inline std::string setTrainingTestShare(std::string_view percent) {
  return "тестовая доля " + std::string(percent) + " %";
}
inline std::string setTrainingTestFile(std::string_view file) {
  return "тестовый файл " + std::string(file);
}
inline constexpr std::string_view kSetTrainingNoTest = "без тестовой части";
// The progress line while the trial runs.
inline std::string rateTrialProgress(std::string_view rate, std::string_view step,
                                     std::string_view steps) {
  return "Проверка меньших скоростей: " + std::string(rate) + " % (" + std::string(step) + " из " +
         std::string(steps) + ")…";
}
inline std::string trainingPartNotWithinAccuracy(std::string_view epochs) {
  return "За " + epochsAfterZa(epochs) + " не все обучающие примеры вошли в заданную точность";
}
inline std::string setTakesPerceptronSize(std::string_view neurons, std::string_view axons,
                                          std::string_view nowNeurons, std::string_view nowAxons) {
  return "Перцептрон " + std::string(nowNeurons) + "x" + std::string(nowAxons) +
         " примет размер набора: нейронов — " + std::string(neurons) + ", аксонов — " +
         std::string(axons) + "; «Отменить» (Ctrl+Z) вернёт прежний";
}

// The evaluation of a set as text, for the dialog and the batch tool.
inline constexpr std::string_view kEvaluationExamples = "Примеров";
inline constexpr std::string_view kEvaluationMeanSquaredError = "Среднеквадратичная ошибка";
inline constexpr std::string_view kEvaluationAccuracy = "Доля верных ответов";
inline constexpr std::string_view kConfusionTitle =
    "Матрица ошибок (строки — истинный класс, столбцы — предсказанный)";
inline constexpr std::string_view kConfusionCorner = "Класс";
inline constexpr std::string_view kClassPrecision = "Точность (precision)";
inline constexpr std::string_view kClassRecall = "Полнота (recall)";
inline constexpr std::string_view kNoValue = "—";
inline constexpr std::string_view kTrainingPart = "Обучающая часть";
inline constexpr std::string_view kTestPart = "Тестовая часть";

// The batch tool perceptron-batch. Its help names the transfer functions, which arrive as
// finished text from the transfer table.
inline constexpr std::string_view kBatchUsageBeforeFunctions =
    "Использование:\n"
    "  perceptron-batch train ДАННЫЕ --out ФАЙЛ.prc [параметры]\n"
    "  perceptron-batch evaluate ФАЙЛ.prc ДАННЫЕ [параметры]\n"
    "  perceptron-batch compute ФАЙЛ.prc ВХОД [параметры]\n"
    "  perceptron-batch export ФАЙЛ.prc --out ВЕСА.csv|ВЕСА.npy|МОДЕЛЬ.py [параметры]\n"
    "  perceptron-batch import ВЕСА.csv|ВЕСА.npy --out ФАЙЛ.prc [параметры]\n"
    "  perceptron-batch grade ФАЙЛ.prc…|ПАПКА --set ТЕСТ.csv [параметры]\n"
    "  perceptron-batch report ФАЙЛ.prc ДАННЫЕ --out ОТЧЁТ.html [--student ИМЯ] [параметры]\n"
    "\n"
    "train обучает перцептрон на наборе примеров (CSV, можно .gz) по эпохам и сохраняет его;\n"
    "если обучающая часть не выучена, пробное обучение при меньших скоростях выясняет\n"
    "почему, и причина печатается в стандартный поток ошибок.\n"
    "evaluate показывает ошибку, долю верных ответов и матрицу ошибок перцептрона на наборе;\n"
    "имена классов берутся из ДАННЫХ (в .prc их нет).\n"
    "compute вычисляет выходы для входного вектора (одно число в строке) и печатает их\n"
    "по одному в строке. Если у перцептрона на аксон больше, чем чисел во входе,\n"
    "последний аксон считается входом смещения со значением 1.\n"
    "export записывает веса N x M в CSV (строка на нейрон) или NumPy .npy, а .py —\n"
    "перцептрон как скрипт Python; формат — по расширению. import делает из матрицы\n"
    "весов .csv или .npy новый перцептрон с параметрами --delay, --slope, --rate, --accuracy.\n"
    "grade проверяет перцептроны (файлы или все .prc папки) на тестовом наборе:\n"
    "строка на файл, по имени файла; --csv=ФАЙЛ пишет таблицу ещё и в CSV.\n"
    "report обучает, как train, начиная с весов и параметров ФАЙЛА.prc, и записывает\n"
    "отчёт HTML: настройки, кривые, матрицу ошибок, картинки весов, итог;\n"
    "--grid=СТОЛБЦЫxСТРОКИ задаёт сетку входов для картинок (иначе она угадывается).\n"
    "\n"
    "Набор:\n"
    "      --targets=K        последние K столбцов — цели, ячейки заголовка над ними — имена\n"
    "                         классов (по умолчанию последний столбец — класс, номер 0..N-1\n"
    "                         или имя; из него строятся цели «один из N»)\n"
    "                         Имена нумеруются в порядке первого появления в обучающем\n"
    "                         файле; класс тестового файла (--test), которого нет\n"
    "                         в обучающем, не принимается\n"
    "Обучение (train):\n"
    "  -o, --out=ФАЙЛ         куда сохранить перцептрон (обязательно)\n"
    "      --epochs=N         число эпох (30, не меньше 1)\n"
    "      --seed=N           зерно перемешивания и тестовой доли (1)\n"
    "      --test-share=P     тестовая доля в процентах (30)\n"
    "      --test=ФАЙЛ        отдельный тестовый набор вместо тестовой доли\n"
    "      --no-bias          без входа смещения (по умолчанию он есть)\n"
    "      --no-normalise     не нормировать входы (по умолчанию нормировать)\n"
    "      --no-early-stop    не останавливаться, когда все примеры в пределах точности\n"
    "      --delay=T --slope=A --rate=ПРОЦЕНТ --accuracy=E\n"
    "                         параметры перцептрона (0, 0, 100, 0.0001)\n"
    "      --name=ТЕКСТ       имя перцептрона (по умолчанию имя файла данных)\n"
    "      --from=ФАЙЛ.prc    начать с весов этого перцептрона (размер как у набора),\n"
    "                         а не с нулей\n"
    "Общие:\n"
    "      --function=ИМЯ     ";
inline constexpr std::string_view kBatchUsageAfterFunctions =
    "\n"
    "                         (heaviside); в файле .prc функция не хранится\n"
    "      --nonlinear        нелинейные синаптические связи (входы в квадрате)\n"
    "      --threads=N        потоков (по умолчанию столько ядер, сколько займёт перцептрон;\n"
    "                         результат от числа потоков не зависит)\n"
    "      --json             итог в JSON (train, evaluate, grade)\n"
    "      --min-accuracy=P   код выхода 3, если доля верных ответов на тесте\n"
    "                         (для evaluate — на наборе) меньше P процентов;\n"
    "                         с --targets долей нет, и параметр не принимается\n"
    "  -q, --quiet            без строки хода обучения\n"
    "  -h, --help             эта справка\n"
    "  -v, --version          версия программы\n"
    "\n"
    "Числа пишутся с точкой, целые — только десятичными цифрами; длинные параметры\n"
    "пишутся полностью. Первая строка набора — заголовок, только если ни одна её ячейка\n"
    "не читается как число; иначе это строка данных.\n"
    "Коды выхода: 0 — готово, 1 — ошибка в файле или вычислении (и отчёт, который не удалось\n"
    "записать), 2 — неверная командная строка, 3 — доля верных ответов ниже --min-accuracy.\n";
inline std::string batchUsage(std::string_view functionNames) {
  return std::string(kBatchUsageBeforeFunctions) + std::string(functionNames) +
         std::string(kBatchUsageAfterFunctions);
}
inline constexpr std::string_view kBatchTryHelp = "Подробнее: perceptron-batch --help";
inline constexpr std::string_view kBatchNoCommand =
    "не указана команда: train, evaluate, compute, export, import, grade или report";
inline std::string batchUnknownCommand(std::string_view command) {
  return "неизвестная команда «" + std::string(command) + "»";
}
inline std::string batchBadOption(std::string_view option) {
  return "неверный параметр «" + std::string(option) + "»";
}
inline std::string batchBadValue(std::string_view option, std::string_view value) {
  return "неверное значение «" + std::string(value) + "» параметра --" + std::string(option);
}
inline std::string batchUnknownFunction(std::string_view name) {
  return "неизвестная функция «" + std::string(name) + "»";
}
inline constexpr std::string_view kBatchNeedsOut = "для train нужен параметр --out ФАЙЛ.prc";
inline std::string batchWrongArgumentCount(std::string_view command) {
  return "неверное число аргументов команды " + std::string(command);
}
inline std::string batchInputLineNotNumber(std::string_view file, std::string_view line,
                                           std::string_view text) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) + ": «" + std::string(text) +
         "» — не число";
}
inline std::string batchInputCount(std::string_view file, std::string_view found,
                                   std::string_view axons) {
  return "Файл " + std::string(file) + ": чисел " + std::string(found) + ", а аксонов " +
         std::string(axons);
}
inline std::string batchProgress(std::string_view epoch, std::string_view epochs,
                                 std::string_view percent) {
  return "Эпоха " + std::string(epoch) + " из " + std::string(epochs) + ", выполнено " +
         std::string(percent);
}
inline std::string batchSaved(std::string_view file, std::string_view neurons,
                              std::string_view axons) {
  return "Перцептрон " + std::string(neurons) + "x" + std::string(axons) + " сохранён в " +
         std::string(file);
}
// The batch tool's own failures: every one in Russian and naming its file, as a grading
// script's log should read. The file names and the system's reasons arrive as finished text.
inline std::string batchOutputFailed(std::string_view reason) {
  return "Стандартный вывод не записан: " + std::string(reason);
}
inline std::string batchErrorOutputFailed(std::string_view reason) {
  return "Стандартный поток ошибок не записан: " + std::string(reason);
}
inline std::string batchMissingValue(std::string_view option) {
  return "у параметра «" + std::string(option) + "» нет значения";
}
inline std::string batchOptionTakesNoValue(std::string_view option) {
  return "параметр «" + std::string(option) + "» не принимает значения";
}
inline std::string batchEmptyValue(std::string_view option) {
  return "пустое значение параметра --" + std::string(option);
}
inline constexpr std::string_view kBatchMinAccuracyNeedsLabels =
    "--min-accuracy не применяется вместе с --targets: доля верных ответов считается по меткам "
    "классов, а с --targets их нет";
inline constexpr std::string_view kBatchJsonNotForCompute =
    "--json не применяется к compute: её выходы печатаются по одному числу в строке";
inline constexpr std::string_view kBatchGridOnlyForPictures =
    "--grid не применяется к этой команде: картинки весов на сетке входов рисует только report";
inline std::string batchGridDoesNotFit(std::string_view file, std::string_view why) {
  return "--grid не подходит к набору " + std::string(file) + ": " + std::string(why);
}
inline std::string batchCannotRead(std::string_view path, std::string_view reason) {
  return "Файл " + std::string(path) + " не прочитан" +
         (reason.empty() ? std::string() : ": " + std::string(reason));
}
inline std::string batchCannotWrite(std::string_view path, std::string_view reason) {
  return "Файл " + std::string(path) + " не записан" +
         (reason.empty() ? std::string() : ": " + std::string(reason));
}
inline std::string batchPerceptronUnreadable(std::string_view file, std::string_view line,
                                             std::string_view why) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) +
         ": перцептрон не прочитан: " + std::string(why);
}
inline std::string batchLineNotNumber(std::string_view text) {
  return "«" + std::string(text) + "» — не число";
}
inline std::string batchLineNotInteger(std::string_view text) {
  return "«" + std::string(text) + "» — не целое число";
}
inline std::string batchLineOutOfRange(std::string_view text) {
  return "число «" + std::string(text) + "» вне диапазона double";
}
inline constexpr std::string_view kBatchFileEndsEarly = "файл кончился раньше";
inline std::string batchTrainingDiverged(std::string_view file, bool normalised) {
  return "Обучение на наборе " + std::string(file) +
         " расходится: числа вышли за пределы double. Уменьшите скорость обучения (--rate)" +
         (normalised ? std::string(".")
                     : std::string(" или нормируйте входы (без --no-normalise)."));
}
inline constexpr std::string_view kBatchOverflow = "переполнение";
inline constexpr std::string_view kBatchDivisionByZero = "деление на ноль";
inline constexpr std::string_view kBatchInvalidOperation = "недопустимая операция над числами";
inline std::string batchArithmeticFailed(std::string_view file, std::string_view fault) {
  return "Файл " + std::string(file) + ": вычисление выходов не удалось: " + std::string(fault);
}
// A message of the core that names no file, with the files it is about after it.
inline std::string batchAboutFiles(std::string_view message, std::string_view files) {
  return std::string(message) + " (" + std::string(files) + ")";
}

// The place of a number that does not parse, one sentence after the reader's own message. The
// captions, line numbers and counts arrive as finished text.
inline std::string listLineBlank(std::string_view caption, std::string_view line) {
  return "Строка " + std::string(line) + " списка «" + std::string(caption) + "» пуста";
}
inline std::string listLineWrong(std::string_view caption, std::string_view line) {
  return "Ошибка в строке " + std::string(line) + " списка «" + std::string(caption) + "»";
}
// "Во входе 4 числа, а аксонов 65"; `opening` when it starts the sentence.
inline std::string inputNumberCount(bool opening, std::string_view numbers,
                                    std::string_view axons) {
  return std::string(opening ? "Во входе " : "во входе ") + std::string(numbers) + " " +
         std::string(countedWord(numbers, "число", "числа", "чисел")) + ", а аксонов " +
         std::string(axons);
}
inline std::string resultNumberCount(bool opening, std::string_view caption,
                                     std::string_view numbers, std::string_view neurons) {
  return std::string(opening ? "В списке «" : "в списке «") + std::string(caption) + "» " +
         std::string(numbers) + " " + std::string(countedWord(numbers, "число", "числа", "чисел")) +
         ", а нейронов " + std::string(neurons);
}
// A layer trained on a set with a bias axon takes the constant 1 as its last input.
inline std::string biasInputLast(std::string_view line) {
  return ": последний вход — вход смещения, в строке " + std::string(line) +
         " должно стоять число 1";
}
inline std::string fieldBlank(std::string_view caption) {
  return "Поле «" + std::string(caption) + "» пусто";
}
inline std::string fieldWrong(std::string_view caption) {
  return "Ошибка в поле «" + std::string(caption) + "»";
}
// A text that the other decimal separator would have made a number.
inline constexpr std::string_view kFractionWithComma = "Дробную часть пишите через запятую: 0,5.";
inline constexpr std::string_view kFractionWithFullStop = "Дробную часть пишите через точку: 0.5.";

// The help window.
inline constexpr std::string_view kManualNotFound =
    "Руководство не найдено: программа установлена без файла manual.html.";
inline constexpr std::string_view kNotFoundInManual = "Не найдено";

// The input grid the weights' pictures are drawn on; the numbers arrive as finished text.
inline std::string inputGridEmpty(std::string_view columns, std::string_view rows) {
  return "Сетка " + std::string(columns) + " × " + std::string(rows) +
         " пуста: нужны хотя бы один столбец и одна строка.";
}
inline std::string inputGridMoreThan(std::string_view count) {
  return "больше " + std::string(count);
}
inline std::string inputGridMismatch(std::string_view columns, std::string_view rows, bool biasAxon,
                                     std::string_view gridAxons, std::string_view axons) {
  return "Сетка " + std::string(columns) + " × " + std::string(rows) +
         (biasAxon ? " и вход смещения" : "") + " — это " + std::string(gridAxons) + " " +
         std::string(countedWord(gridAxons, "аксон", "аксона", "аксонов")) +
         ", а у перцептрона их " + std::string(axons) + ".";
}

// Weights exchanged with other programs as .csv and .npy; file names, places and counts arrive
// as finished text.
inline std::string weightFileFormatUnknown(std::string_view file) {
  return "Файл " + std::string(file) + ": формат весов узнаётся по расширению — .csv или .npy";
}
inline std::string exportFormatUnknown(std::string_view file) {
  return "Файл " + std::string(file) +
         ": формат экспорта узнаётся по расширению — .csv, .npy или .py";
}
inline std::string weightFileEmpty(std::string_view file) {
  return "Файл " + std::string(file) + " пуст: в нём нет ни одной строки весов";
}
inline std::string weightRowLength(std::string_view file, std::string_view line,
                                   std::string_view found, std::string_view expected) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) + ": чисел " +
         std::string(found) + ", а в первой строке " + std::string(expected);
}
inline std::string weightCellNotFinite(std::string_view file, std::string_view line,
                                       std::string_view column, std::string_view cell) {
  return "Файл " + std::string(file) + ", строка " + std::string(line) + ", столбец " +
         std::string(column) + ": «" + std::string(cell) +
         "» — не конечное число (NaN или бесконечность)";
}
// The count message is the one Open gives.
inline std::string weightFileCounts(std::string_view file, std::string_view countMessage) {
  return "Файл " + std::string(file) + ": " + std::string(countMessage);
}
inline std::string npyRefused(std::string_view file, std::string_view reason) {
  return "Файл " + std::string(file) + " не прочитан как .npy: " + std::string(reason);
}
inline constexpr std::string_view kNpyEmpty = "файл пуст";
inline constexpr std::string_view kNpyNoSignature = "в начале нет подписи формата NumPy";
inline constexpr std::string_view kNpyHeaderCut = "файл обрывается внутри заголовка";
inline constexpr std::string_view kNpyHeaderUnreadable =
    "заголовок не читается как словарь NumPy с полями descr, fortran_order и shape";
inline std::string npyDataCut(std::string_view found, std::string_view expected) {
  return "файл обрывается: байтов данных " + std::string(found) + ", а по заголовку их " +
         std::string(expected);
}
inline std::string npyDataExtra(std::string_view found, std::string_view expected) {
  return "байтов данных " + std::string(found) + ", а по заголовку их " + std::string(expected);
}
inline std::string npyVersion(std::string_view version) {
  return "версия формата " + std::string(version) +
         " не поддерживается (читаются 1.0, 2.0 и 3.0)";
}
inline std::string npyType(std::string_view descr) {
  return "тип чисел «" + std::string(descr) + "» не поддерживается: нужны float64 или float32";
}
inline std::string npyShape(std::string_view shape) {
  return "форма " + std::string(shape) + " — нужна матрица (N, M)";
}
inline std::string npyNotFinite(std::string_view row, std::string_view column) {
  return "число в строке " + std::string(row) + ", столбце " + std::string(column) +
         " — NaN или бесконечность";
}
inline std::string weightsExported(std::string_view file, std::string_view neurons,
                                   std::string_view axons) {
  return "Веса перцептрона " + std::string(neurons) + "x" + std::string(axons) + " записаны в " +
         std::string(file);
}

inline std::string batchNeedsOutFile(std::string_view command) {
  return "для " + std::string(command) + " нужен параметр --out ФАЙЛ";
}

inline std::string reportSaved(std::string_view file) {
  return "Отчёт об обучении записан в " + std::string(file);
}

// Grading a folder of perceptrons against a test set.
inline constexpr std::string_view kBatchGradeNeedsSet = "для grade нужен параметр --set ТЕСТ.csv";
inline constexpr std::string_view kBatchGradeNoFiles = "для grade нужны файлы .prc или папка";
inline constexpr std::string_view kBatchGradeCsvOrJson = "для grade --csv и --json вместе не даются";
inline constexpr std::string_view kGradeHeads =
    "Файл\tПерцептрон\tРазмер\tДоля верных ответов\tЗачтено\tОшибка";
inline constexpr std::string_view kGradePassed = "да";
inline constexpr std::string_view kGradeFailed = "нет";
inline std::string gradeFolderEmpty(std::string_view folder) {
  return "В папке " + std::string(folder) + " нет файлов .prc";
}
inline std::string gradeSummary(std::string_view graded, std::string_view passed,
                                std::string_view failed) {
  return "Проверено: " + std::string(graded) + ", зачтено: " + std::string(passed) +
         ", с ошибкой: " + std::string(failed);
}

}  // namespace perceptron::messages
