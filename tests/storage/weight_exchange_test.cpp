// SPDX-License-Identifier: GPL-3.0-or-later
// Weights out as .csv and .npy and back in: bit for bit, every header form NumPy writes, and a
// message naming the file for everything else.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/perceptron_state.h"
#include "storage/npy_file.h"
#include "storage/weight_csv.h"
#include "storage/weight_exchange.h"
#include "tests/storage/temporary_folder.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

using testing::failureText;
using testing::readBytes;
using testing::TemporaryFolder;
using testing::writeBytes;

// Every kind of double a weight can be: both zeros, subnormals, the extremes, values whose
// shortest text is long, and random bit patterns of finite numbers.
LayerWeights awkwardWeights(int rows, int columns) {
  LayerWeights weights{rows, columns, {}};
  // These twelve values come first in the matrix, so its size decides how many are used: 1x1 holds
  // only 0.0, while 3x7 holds all twelve and nine random ones.
  const double special[] = {0.0,
                            -0.0,
                            0.1,
                            -1.0 / 3.0,
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min() * 7,
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            1e-300,
                            123456789012345678.0,
                            5e-324 * 3};
  // The fixed seed gives the same matrix in each run, so a failure can be repeated.
  std::mt19937_64 random(28);
  for (std::size_t k = 0; k < static_cast<std::size_t>(rows) * columns; ++k) {
    double value = 0;
    if (k < std::size(special)) {
      value = special[k];
    } else {
      // Bit patterns with all exponent bits set are infinities or NaN, which both readers refuse,
      // so such a draw is thrown away and repeated.
      do {
        value = std::bit_cast<double>(random());
      } while (!std::isfinite(value));
    }
    weights.weights.push_back(value);
  }
  return weights;
}

// Bytes are compared because == would take 0.0 and -0.0 for equal and miss a lost sign. The sizes
// are checked first, so memcmp does not read past the shorter vector.
bool sameBits(const LayerWeights& a, const LayerWeights& b) {
  return a.neuronCount == b.neuronCount && a.axonCount == b.axonCount &&
         a.weights.size() == b.weights.size() &&
         std::memcmp(a.weights.data(), b.weights.data(), a.weights.size() * sizeof(double)) == 0;
}

TEST(WeightExchange, CsvAndNpyGiveTheSameBitsBack) {
  // The sizes run from a single number to 1000x1000, the largest counts the readers accept; 1x1000
  // is one long line in the .csv.
  for (const auto& [rows, columns] : {std::pair{1, 1}, {3, 7}, {1000, 1000}, {1, 1000}}) {
    SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(columns));
    const LayerWeights weights = awkwardWeights(rows, columns);
    EXPECT_TRUE(sameBits(readWeightCsv(weightCsvText(weights), "w.csv"), weights));
    EXPECT_TRUE(sameBits(readNpyBytes(npyBytes(weights), "w.npy"), weights));
    // The text may not depend on how the rows are shared among threads, so one thread and eight
    // must give the same string.
    EXPECT_EQ(weightCsvText(weights, 1), weightCsvText(weights, 8));
  }
}

TEST(WeightExchange, CsvHasOneLinePerNeuronWithShortestNumbers) {
  const LayerWeights weights{2, 3, {0.5, -3, 0.1, 1e-5, -0.0, 1.0 / 3.0}};
  // Each number has just enough digits to read back as the same double: 0.1 stays "0.1", while a
  // third needs sixteen digits. Negative zero keeps its sign as "-0".
  EXPECT_EQ(weightCsvText(weights), "0.5,-3,0.1\n1e-05,-0,0.3333333333333333\n");
}

TEST(WeightExchange, NpyIsVersionOneFloat64InCOrder) {
  const LayerWeights weights{2, 3, {1, 2, 3, 4, 5, 6}};
  const std::string bytes = npyBytes(weights);
  const std::string header = "{'descr': '<f8', 'fortran_order': False, 'shape': (2, 3), }";
  // The header is padded with blanks so that the data starts at a multiple of 64 bytes.
  ASSERT_EQ(bytes.size(), 128u + 6 * 8);
  // The length 8 is passed because the literal holds a NUL, the minor version; without it the
  // string would end after the major version.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x93NUMPY\x01\x00", 8));
  // Bytes 8 and 9 hold the header length, low byte first. It counts from byte 10, after six
  // signature, two version and two length bytes, so data at 128 means a length of 118.
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]) + 256 * static_cast<unsigned char>(bytes[9]),
            128 - 10);
  EXPECT_EQ(bytes.substr(10, header.size()), header);
  EXPECT_EQ(bytes[127], '\n');
  // The eight bytes are copied into a double instead of being read through a cast pointer, which
  // could break alignment and aliasing rules.
  double first = 0;
  std::memcpy(&first, bytes.data() + 128, 8);
  EXPECT_EQ(first, 1.0);
}

// A header as NumPy writes it for the given version, padded to 64 bytes.
std::string npyFile(int major, const std::string& dict, const std::string& data) {
  // Version 1.0 stores the header length in two bytes, later versions in four, so the fixed part
  // before the header is 10 or 12 bytes.
  const std::size_t lengthBytes = major == 1 ? 2 : 4;
  std::string header = dict;
  // The padding leaves room for the closing line feed. For the usual 59-character dictionary in
  // version 1, 10 + 59 + 1 is 70, so 58 blanks bring the data to byte 128.
  const std::size_t fixed = 8 + lengthBytes;
  while ((fixed + header.size() + 1) % 64 != 0) header += ' ';
  header += '\n';
  std::string bytes("\x93NUMPY", 6);
  bytes += static_cast<char>(major);
  bytes += '\0';
  // The length is written low byte first: 118 becomes 0x76, 0x00 in version 1. It includes the
  // blanks and the line feed but not the fixed part.
  for (std::size_t k = 0; k < lengthBytes; ++k)
    bytes += static_cast<char>((header.size() >> (8 * k)) & 0xFF);
  return bytes + header + data;
}

template <class T>
std::string rawBytes(std::vector<T> values, bool bigEndian) {
  // The values are copied in the machine's own byte order, and for big-endian files the bytes of
  // each value are reversed, four for float and eight for double. Both results match their header
  // only on a little-endian machine.
  std::string bytes(values.size() * sizeof(T), '\0');
  std::memcpy(bytes.data(), values.data(), bytes.size());
  if (bigEndian)
    for (std::size_t k = 0; k < values.size(); ++k)
      std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(k * sizeof(T)),
                   bytes.begin() + static_cast<std::ptrdiff_t>((k + 1) * sizeof(T)));
  return bytes;
}

TEST(WeightExchange, NpyReadsEveryHeaderFormNumPyWrites) {
  // The matrix [[1, 2, 3], [4, 5, 6.5]] in each form.
  const std::vector<double> rowOrder = {1, 2, 3, 4, 5, 6.5};
  // The same matrix taken down its columns: 1 and 4, then 2 and 5, then 3 and 6.5. The reader has
  // to put it back into row order.
  const std::vector<double> columnOrder = {1, 4, 2, 5, 3, 6.5};
  const struct {
    const char* name;
    std::string bytes;
  } forms[] = {
      {"1.0", npyFile(1, "{'descr': '<f8', 'fortran_order': False, 'shape': (2, 3), }",
                      rawBytes(rowOrder, false))},
      {"2.0", npyFile(2, "{'descr': '<f8', 'fortran_order': False, 'shape': (2, 3), }",
                      rawBytes(rowOrder, false))},
      {"3.0", npyFile(3, "{'descr': '<f8', 'fortran_order': False, 'shape': (2, 3), }",
                      rawBytes(rowOrder, false))},
      {"big-endian", npyFile(1, "{'descr': '>f8', 'fortran_order': False, 'shape': (2, 3), }",
                             rawBytes(rowOrder, true))},
      {"float32", npyFile(1, "{'descr': '<f4', 'fortran_order': False, 'shape': (2, 3), }",
                          rawBytes(std::vector<float>{1, 2, 3, 4, 5, 6.5}, false))},
      {"big-endian float32",
       npyFile(1, "{'descr': '>f4', 'fortran_order': False, 'shape': (2, 3), }",
               rawBytes(std::vector<float>{1, 2, 3, 4, 5, 6.5}, true))},
      {"Fortran order", npyFile(1, "{'descr': '<f8', 'fortran_order': True, 'shape': (2, 3), }",
                                rawBytes(columnOrder, false))},
      {"keys in another order, no trailing comma",
       npyFile(1, "{'shape': (2, 3), 'fortran_order': False, 'descr': '<f8'}",
               rawBytes(rowOrder, false))},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    const LayerWeights read = readNpyBytes(form.bytes, "w.npy");
    EXPECT_EQ(read.neuronCount, 2);
    EXPECT_EQ(read.axonCount, 3);
    // The exact comparison also holds for the float32 forms, because 1 to 5 and 6.5 have exact
    // values in float and widening to double changes nothing.
    EXPECT_EQ(read.weights, rowOrder);
  }
}

TEST(WeightExchange, NpyThatIsNotAMatrixOfFloatsIsRefusedWithItsReason) {
  const std::string good = "{'descr': '<f8', 'fortran_order': False, 'shape': (2, 3), }";
  const std::string data = rawBytes(std::vector<double>{1, 2, 3, 4, 5, 6}, false);
  const std::string whole = npyFile(1, good, data);
  // The NaN is the fifth value, index 4 = 1 * 3 + 1, so the message must name row 2, column 2,
  // counted from 1.
  const std::string nan =
      rawBytes(std::vector<double>{1, 2, 3, 4, std::numeric_limits<double>::quiet_NaN(), 6}, false);
  const std::string prefix = "Файл w.npy не прочитан как .npy: ";
  // The byte counts in the messages come from the shape: 2 * 3 * 8 is 48, 3 * 3 * 8 is 72, and a
  // cut of five bytes leaves 43. The files with 1001 rows or columns carry no data at all, yet the
  // count is what gets reported, so the limits must be checked before the data length.
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"empty file", "", prefix + "файл пуст"},
      {"another format", "1,2,3\n", prefix + "в начале нет подписи формата NumPy"},
      {"cut in the header", whole.substr(0, 30), prefix + "файл обрывается внутри заголовка"},
      {"cut in the data", whole.substr(0, whole.size() - 5),
       prefix + "файл обрывается: байтов данных 43, а по заголовку их 48"},
      {"header that lies about the size",
       npyFile(1, "{'descr': '<f8', 'fortran_order': False, 'shape': (3, 3), }", data),
       prefix + "файл обрывается: байтов данных 48, а по заголовку их 72"},
      {"more data than the header says", whole + "12345678",
       prefix + "байтов данных 56, а по заголовку их 48"},
      {"version 4.0", npyFile(4, good, data),
       prefix + "версия формата 4.0 не поддерживается (читаются 1.0, 2.0 и 3.0)"},
      {"integers", npyFile(1, "{'descr': '<i8', 'fortran_order': False, 'shape': (2, 3), }", data),
       prefix + "тип чисел «<i8» не поддерживается: нужны float64 или float32"},
      {"a vector", npyFile(1, "{'descr': '<f8', 'fortran_order': False, 'shape': (6,), }", data),
       prefix + "форма (6,) — нужна матрица (N, M)"},
      {"three axes",
       npyFile(1, "{'descr': '<f8', 'fortran_order': False, 'shape': (1, 2, 3), }", data),
       prefix + "форма (1, 2, 3) — нужна матрица (N, M)"},
      {"not a dictionary", npyFile(1, "[1, 2, 3]", data),
       prefix + "заголовок не читается как словарь NumPy с полями descr, fortran_order и shape"},
      {"a key missing", npyFile(1, "{'descr': '<f8', 'shape': (2, 3), }", data),
       prefix + "заголовок не читается как словарь NumPy с полями descr, fortran_order и shape"},
      {"NaN", npyFile(1, good, nan),
       prefix + "число в строке 2, столбце 2 — NaN или бесконечность"},
      {"1001 rows",
       npyFile(1, "{'descr': '<f8', 'fortran_order': False, 'shape': (1001, 1), }", ""),
       "Файл w.npy: Количество нейронов 1001 вне допустимого диапазона 0..1000"},
      {"1001 columns",
       npyFile(1, "{'descr': '<f8', 'fortran_order': False, 'shape': (1, 1001), }", ""),
       "Файл w.npy: Количество аксонов 1001 вне допустимого диапазона 0..1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureText([&] { readNpyBytes(c.bytes, "w.npy"); }), c.message);
  }
}

TEST(WeightExchange, CsvThatIsNotAMatrixIsRefusedAtItsLineAndColumn) {
  std::string tooManyRows;
  for (int k = 0; k < 1001; ++k) tooManyRows += "1,2\n";
  // One "0" and a thousand times ",0" make 1001 columns, one more than the limit, in a single line
  // without a line end.
  std::string tooManyColumns = "0";
  for (int k = 0; k < 1000; ++k) tooManyColumns += ",0";
  // A line end closes a row and does not open another, so "1,2\n" is one row, while the extra line
  // end in "1,2\n\n" makes a second row with no numbers. Lines and columns in the messages count
  // from 1, and a bad cell is quoted as it stands, even when it is empty.
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"empty file", "", "Файл w.csv пуст: в нём нет ни одной строки весов"},
      {"a row with M - 1 numbers", "1,2,3\n4,5,6\n7,8\n",
       "Файл w.csv, строка 3: чисел 2, а в первой строке 3"},
      {"a blank line at the end", "1,2\n\n", "Файл w.csv, строка 2: чисел 0, а в первой строке 2"},
      {"NaN", "1,2\n3,nan\n",
       "Файл w.csv, строка 2, столбец 2: «nan» — не конечное число (NaN или бесконечность)"},
      {"infinity", "-inf,2\n",
       "Файл w.csv, строка 1, столбец 1: «-inf» — не конечное число (NaN или бесконечность)"},
      {"beyond the double range", "1,1e400\n",
       "Файл w.csv, строка 1, столбец 2: число «1e400» вне диапазона double"},
      {"a header", "w1,w2\n1,2\n", "Файл w.csv, строка 1, столбец 1: «w1» — не число"},
      {"a decimal comma in a cell", "1;5,2\n", "Файл w.csv, строка 1, столбец 1: «1;5» — не число"},
      {"an empty cell", "1,,2\n", "Файл w.csv, строка 1, столбец 2: «» — не число"},
      {"1001 rows", tooManyRows,
       "Файл w.csv: Количество нейронов 1001 вне допустимого диапазона 0..1000"},
      {"1001 columns", tooManyColumns,
       "Файл w.csv: Количество аксонов 1001 вне допустимого диапазона 0..1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureText([&] { readWeightCsv(c.text, "w.csv"); }), c.message);
  }
}

TEST(WeightExchange, CsvReadsOtherLineEndsAndTheFirstFailureOnAnyNumberOfThreads) {
  // One text mixes CR LF, a lone CR and a last line without an end, and has a blank before the 6;
  // it still gives three rows of two.
  EXPECT_EQ(readWeightCsv("1,2\r\n3,4\r5, 6", "w.csv").weights,
            (std::vector<double>{1, 2, 3, 4, 5, 6}));
  // The literal is split because a hexadecimal escape takes all hex digits that follow: joined to
  // the next piece, \xBF would swallow the 7. The three bytes are the UTF-8 byte order mark, which
  // must not become part of the first cell.
  EXPECT_EQ(readWeightCsv("\xEF\xBB\xBF"
                          "7\n",
                          "w.csv")
                .weights,
            std::vector<double>{7});
  std::string text;
  // Two different faults lie far apart: a cell that is no number in row 3 and a short row at 900.
  // Row 3 must be reported even if another thread meets row 900 first, or if row lengths are
  // looked at separately.
  for (int row = 1; row <= 1000; ++row) {
    if (row == 3)
      text += "1,x\n";
    else if (row == 900)
      text += "1\n";
    else
      text += "1,2\n";
  }
  for (const int threads : {1, 4, 16}) {
    SCOPED_TRACE(threads);
    EXPECT_EQ(failureText([&] { readWeightCsv(text, "w.csv", threads); }),
              "Файл w.csv, строка 3, столбец 2: «x» — не число");
  }
}

// Gives each test its own folder and a 2x3 perceptron whose weights are also filled outside that
// corner, up to 4x4. An export that took the wrong cells would then yield wrong numbers instead of
// zeros.
class WeightFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_->PerceptronName = "Ormak";
    state_->Delay = 0.25;
    state_->Slope = 0.5;
    state_->LearningRate = 0.75;
    state_->Accuracy = 0.001;
    state_->NeuronCount = 2;
    state_->AxonCount = 3;
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) state_->Weights(i, j) = i * 10 + j + 0.1;
  }
  TemporaryFolder folder_;
  std::unique_ptr<PerceptronState> state_ = std::make_unique<PerceptronState>();
};

TEST_F(WeightFileTest, ImportTakesTheCountsAndCornerAndKeepsTheRest) {
  // The name in capitals shows that the extension is recognized in either case.
  for (const char* name : {"w.csv", "W.NPY"}) {
    SCOPED_TRACE(name);
    SetUp();
    const std::string path = folder_.file(name);
    exportWeights(*state_, {}, path);
    PerceptronState other;
    // Both marks lie just outside the 2x3 corner, one right of its last column and one below its
    // last row. They, the name and the delay must survive the import, which replaces only the
    // counts and the corner.
    other.Weights(2, 4) = 99;
    other.Weights(3, 1) = 98;
    other.PerceptronName = "keeps";
    other.Delay = 7;
    storeImportedWeights(importWeights(path), other);
    EXPECT_EQ(other.NeuronCount, 2);
    EXPECT_EQ(other.AxonCount, 3);
    // 2 * 10 + 3 + 0.1 from SetUp. Exact equality is right here because both formats give back
    // every bit.
    EXPECT_EQ(other.Weights(2, 3), 23.1);
    EXPECT_EQ(other.Weights(2, 4), 99);
    EXPECT_EQ(other.Weights(3, 1), 98);
    EXPECT_EQ(other.PerceptronName, "keeps");
    EXPECT_EQ(other.Delay, 7);
  }
}

TEST_F(WeightFileTest, FilesThatCannotBeImportedAreNamed) {
  // The content would be valid as .csv, so the refusal can come only from the extension.
  writeBytes(folder_.file("weights.txt"), "1,2\n");
  // The folder carries a known extension, so the import gets past the choice of format and fails
  // at opening.
  std::filesystem::create_directory(folder_.file("folder.csv"));
  const struct {
    const char* name;
    std::string path;
    std::string message;
  } cases[] = {
      {"unknown extension", folder_.file("weights.txt"),
       "Файл weights.txt: формат весов узнаётся по расширению — .csv или .npy"},
      {"missing file", folder_.file("none.csv"),
       "Cannot open file " + folder_.file("none.csv") + ": нет такого файла или папки"},
      {"a folder", folder_.file("folder.csv"),
       "Cannot open file " + folder_.file("folder.csv") + ": это папка"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureText([&] { importWeights(c.path); }), c.message);
  }
  // Export has its own message because it also writes .py, which import does not list among its
  // formats.
  EXPECT_EQ(failureText([&] { exportWeights(*state_, {}, folder_.file("w.txt")); }),
            "Файл w.txt: формат экспорта узнаётся по расширению — .csv, .npy или .py");
}

TEST_F(WeightFileTest, AFailedExportLeavesTheOldFile) {
  const std::string path = folder_.file("w.csv");
  writeBytes(path, "old");
  // One neuron more than the limit of 1000 makes the export throw CountError.
  state_->NeuronCount = 1001;
  EXPECT_THROW(exportWeights(*state_, {}, path), CountError);
  EXPECT_EQ(readBytes(path), "old");
  // The old bytes alone would not show a leftover, so the folder is listed too: it must hold w.csv
  // and no partly written file beside it.
  EXPECT_EQ(folder_.entries(), std::vector<std::string>{"w.csv"});
}

}  // namespace
}  // namespace perceptron
