// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/training_report_html.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_grid.h"
#include "core/message_catalogue.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/set_evaluation.h"
#include "core/set_training_report.h"
#include "core/transfer.h"
#include "core/weight_scale.h"

namespace perceptron {
namespace {

// Double quotes are replaced too, so the result fits into an attribute as well as between tags; a
// single quote is kept, so attributes have to be written with double quotes. Escape a text once
// only: a second pass would turn "&amp;" into "&amp;amp;".
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A coordinate of a picture: a short number with a full stop, whatever the separator.
std::string at(double value) {
  // Rounded to tenths, 12.345 becomes 12.3, which keeps charts with many points and pictures with
  // many cells short.
  char text[kShortestTextRoom];
  return std::string(text, writeShortestText(text, std::round(value * 10) / 10));
}

// Where class names plug in: a named class shows its name with its number.
std::string className(const TrainingReportFacts& facts, int index) {
  // The result is already escaped, so callers put it straight into the markup. A class beyond the
  // list of names, or with an empty name, shows its number alone, counted from 0.
  const auto k = static_cast<std::size_t>(index);
  if (k < facts.classNames.size() && !facts.classNames[k].empty())
    return escaped(facts.classNames[k]) + " (" + integerText(index) + ")";
  return integerText(index);
}

// An axis mark: three significant digits are enough to read a curve by.
std::string markText(double value) {
  // Zero has no logarithm, so it is answered before the unit is worked out.
  if (value == 0) return "0";
  // The unit is the place of the third significant digit. For 1234 the logarithm's floor is 3, the
  // unit 10 and the mark 1230; for 0.012345 the floor is -2, the unit 0.0001 and the mark 0.0123.
  const double unit = std::pow(10.0, std::floor(std::log10(std::abs(value))) - 2);
  return generalText(std::round(value / unit) * unit);
}

std::string yesNo(bool value) {
  return std::string(catalogue::text(value ? catalogue::Key::reportYes : catalogue::Key::reportNo));
}

// Both cells are inserted as markup; the caller escapes whatever comes from a file or the user.
void row(std::string& html, std::string_view head, const std::string& value) {
  html += "<tr><th>" + std::string(head) + "</th><td>" + value + "</td></tr>\n";
}

// A value's position in the vector is its epoch on the chart. The name is only a view, so its text
// must outlive the series, and it is written without escaping.
struct Series {
  std::string_view name;
  const char* colour;
  std::vector<double> values;
};

// A line chart of values per epoch, from 0 up to the largest value (or 1 for shares).
std::string curveSvg(std::string_view title, const std::vector<Series>& series, bool share) {
  // The margins leave a plot of 560 by 158 units: the left one holds the axis marks, the top one
  // the title and the legend, the bottom one the epoch caption.
  constexpr double kWidth = 640, kHeight = 236, kLeft = 64, kRight = 16, kTop = 44, kBottom = 34;
  std::size_t epochs = 0;
  // A share chart always reaches at least 100 %, so that accuracy curves of different reports can
  // be compared; otherwise the largest finite value sets the top.
  double top = share ? 1.0 : 0.0;
  for (const Series& s : series) {
    epochs = std::max(epochs, s.values.size());
    for (const double v : s.values)
      if (std::isfinite(v)) top = std::max(top, v);
  }
  // A chart without values, or with zeros only, would otherwise divide by zero in y below.
  if (top <= 0) top = 1;
  const double plotWidth = kWidth - kLeft - kRight;
  const double plotHeight = kHeight - kTop - kBottom;
  // A single epoch is drawn in the middle, which also avoids dividing by epochs - 1 = 0. Three
  // epochs lie at 64, 344 and 624.
  const auto x = [&](std::size_t epoch) {
    return kLeft + (epochs <= 1
                        ? plotWidth / 2
                        : plotWidth * static_cast<double>(epoch) / static_cast<double>(epochs - 1));
  };
  // SVG counts downwards, hence 1 - v / top: zero lies at 202, on the lower edge of the frame, and
  // the top value at 44.
  const auto y = [&](double v) { return kTop + plotHeight * (1 - v / top); };
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + at(kWidth) + " " +
                    at(kHeight) + "\" role=\"img\" aria-label=\"" + std::string(title) + "\">\n";
  svg += "<text x=\"" + at(kLeft) + "\" y=\"16\" class=\"title\">" + std::string(title) + "</text>\n";
  svg += "<rect x=\"" + at(kLeft) + "\" y=\"" + at(kTop) + "\" width=\"" + at(plotWidth) +
         "\" height=\"" + at(plotHeight) + "\" class=\"frame\"/>\n";
  // Five marks, at each quarter of the scale. The 4 added to y lowers the baseline, so that the
  // digits stand about level with the value they name.
  for (int k = 0; k <= 4; ++k) {
    const double v = top * k / 4;
    svg += "<text x=\"" + at(kLeft - 4) + "\" y=\"" + at(y(v) + 4) + "\" class=\"axis\" " +
           "text-anchor=\"end\">" + (share ? percentText(v) : markText(v)) + "</text>\n";
  }
  svg += "<text x=\"" + at(kLeft + plotWidth / 2) + "\" y=\"" + at(kHeight - 6) +
         "\" class=\"axis\" text-anchor=\"middle\">" +
         catalogue::fill(catalogue::Key::reportEpochAxis, {countText(epochs)}) + "</text>\n";
  // The legend is filled from the right and the series are drawn in reverse. The first series is
  // thus painted last, over the others, and its name stands furthest left: with two series the
  // second is at 624 and the first at 474.
  double legend = kLeft + plotWidth;
  for (auto s = series.rbegin(); s != series.rend(); ++s) {
    // A series without values, such as the test curve when there is no test part, takes no place
    // in the legend either.
    if (s->values.empty()) continue;
    std::string points;
    // NaN and infinity cannot be coordinates. Such an epoch is left out and the line joins its
    // neighbours, while later points keep their own x.
    for (std::size_t k = 0; k < s->values.size(); ++k)
      if (std::isfinite(s->values[k])) points += at(x(k)) + "," + at(y(s->values[k])) + " ";
    svg += "<polyline fill=\"none\" stroke=\"" + std::string(s->colour) +
           "\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
    svg += "<text x=\"" + at(legend) + "\" y=\"36\" class=\"axis\" text-anchor=\"end\" fill=\"" +
           s->colour + "\">" + std::string(s->name) + "</text>\n";
    legend -= 150;
  }
  return svg + "</svg>\n";
}

// Rows are the actual classes and columns the predicted ones, so the diagonal holds the hits. The
// last two columns give the precision and recall of the class that names the row.
std::string confusionTable(const TrainingReportFacts& facts, const SetEvaluation& evaluation) {
  const ConfusionMatrix& confusion = evaluation.confusion;
  std::string html =
      "<table class=\"confusion\">\n<tr><th>" + std::string(messages::kConfusionCorner) + "</th>";
  for (int c = 0; c < confusion.classCount; ++c) html += "<th>" + className(facts, c) + "</th>";
  html += "<th>" + std::string(messages::kClassPrecision) + "</th><th>" +
          std::string(messages::kClassRecall) + "</th></tr>\n";
  const std::vector<ClassFigures> figures = classFigures(confusion);
  for (int actual = 0; actual < confusion.classCount; ++actual) {
    html += "<tr><th>" + className(facts, actual) + "</th>";
    for (int predicted = 0; predicted < confusion.classCount; ++predicted)
      html += std::string(actual == predicted ? "<td class=\"hit\">" : "<td>") +
              std::to_string(confusion.at(actual, predicted)) + "</td>";
    const ClassFigures& f = figures[static_cast<std::size_t>(actual)];
    // A figure without a value is shown as kNoValue, so that it is not mistaken for a real 0 %.
    html += "<td>" + (f.precision ? percentText(*f.precision) : std::string(messages::kNoValue)) +
            "</td><td>" + (f.recall ? percentText(*f.recall) : std::string(messages::kNoValue)) +
            "</td></tr>\n";
  }
  return html + "</table>\n";
}

// Each neuron's weights on the input grid: red for positive, blue for negative, as strong as the
// weight against the largest magnitude of the whole layer.
std::string weightPictures(const TrainingReportFacts& facts, const LayerWeights& layer,
                           const InputGrid& grid) {
  // The scale of the weights window: a high percentile of the cells' |w|, so that one outlier
  // does not wash out the rest; the bias axon lies outside the grid and is left out.
  const auto matrix = std::make_unique<WeightMatrix>();
  // weightScaleLimit reads a WeightMatrix, whose rows count from 1, so layer row 0 is copied to
  // matrix row 1. Only the neurons and axons in use are filled.
  for (int neuron = 0; neuron < layer.neuronCount; ++neuron)
    std::copy_n(layer.row(neuron), layer.axonCount, matrix->row(neuron + 1));
  double limit =
      weightScaleLimit({matrix.get(), layer.neuronCount, layer.axonCount, grid.biasAxon});
  // With all weights at zero the scale has no size; 1 stands in for it, and the cells come out
  // white.
  if (limit == 0) limit = 1;
  constexpr double kCell = 10;
  std::string html = "<div class=\"pictures\">\n";
  for (int neuron = 0; neuron < layer.neuronCount; ++neuron) {
    const double* weights = layer.row(neuron);
    // The viewBox counts 10 units a cell and the shown width is 16 a cell: 28 columns make 280
    // units shown 448 wide. The style sheet narrows a picture that would not fit the page.
    html += "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
            at(grid.columns * kCell) + " " + at(grid.rows * kCell) + "\" width=\"" +
            at(grid.columns * kCell * 1.6) + "\" role=\"img\" aria-label=\"" +
            catalogue::fill(catalogue::Key::reportNeuronWeights, {className(facts, neuron)}) +
            "\">\n";
    for (int r = 0; r < grid.rows; ++r) {
      for (int c = 0; c < grid.columns; ++c) {
        // Inputs lie row after row: with 28 columns, row 2 and column 3 is axon 59. The grid's
        // cells must therefore not outnumber the axons, which is why trainingReportHtml checks the
        // grid against the axon count first.
        const double w = weights[r * grid.columns + c];
        // This is the level of the two channels that fade. A shade of 0 gives 255, white; a shade
        // of 1 or -1 gives 0, the full colour; 0.5 gives 127.5, rounded to 128, so a positive
        // weight is rgb(255,128,128). The level stays a valid channel as long as weightShade keeps
        // within -1 to 1.
        const int shade =
            static_cast<int>(std::lround(255 * (1 - std::abs(weightShade(w, limit)))));
        const std::string colour =
            w >= 0 ? "rgb(255," + std::to_string(shade) + "," + std::to_string(shade) + ")"
                   : "rgb(" + std::to_string(shade) + "," + std::to_string(shade) + ",255)";
        html += "<rect x=\"" + at(c * kCell) + "\" y=\"" + at(r * kCell) + "\" width=\"" +
                at(kCell) + "\" height=\"" + at(kCell) + "\" fill=\"" + colour + "\"/>";
      }
      html += "\n";
    }
    html += "</svg><figcaption>" + className(facts, neuron) + "</figcaption></figure>\n";
  }
  // The note states the limit the colours were measured against, without which the pictures would
  // show only relative strength.
  return html +
         "</div>\n<p class=\"note\">" +
         catalogue::fill(catalogue::Key::reportWeightColours, {markText(limit)}) + "</p>\n";
}

// The style travels inside the page, so the report needs no second file. The class names here are
// those the functions above write into their markup, and have to change together with them. The
// break rules keep a chart, table or picture from being split between printed pages.
constexpr std::string_view kStyle = R"(<style>
@page { size: A4; margin: 15mm; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 11pt;
       max-width: 180mm; margin: 0 auto; color: #111; }
h1 { font-size: 17pt; } h2 { font-size: 13pt; margin-top: 1.4em; break-after: avoid; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; }
table.confusion td { text-align: right; } td.hit { background: #dfd; font-weight: bold; }
svg { max-width: 100%; height: auto; }
svg text { font-size: 11px; } svg text.title { font-size: 13px; font-weight: bold; }
rect.frame { fill: none; stroke: #999; }
.pictures { display: flex; flex-wrap: wrap; gap: 6px; }
figure { margin: 0; text-align: center; } figcaption { font-size: 9pt; }
pre { white-space: pre-wrap; font-size: 10pt; }
.note { font-size: 9pt; color: #444; }
svg, table, figure, pre { page-break-inside: avoid; break-inside: avoid; }
</style>
)";

}  // namespace

std::string trainingReportHtml(const TrainingReportFacts& facts, const SetTrainingResult& result) {
  using catalogue::fill;
  using catalogue::Key;
  using catalogue::text;
  // The page is put together from top to bottom in one string. Names, paths and dates from `facts`
  // are escaped where they are inserted; catalogue texts and messages go in as they are and so
  // must be valid markup.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"" + std::string(text(Key::reportLanguage)) +
      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      fill(Key::reportTitle, {escaped(facts.perceptronName)}) + "</title>\n" + std::string(kStyle) + "</head>\n<body>\n";
  html += "<h1>" + fill(Key::reportHeading, {escaped(facts.perceptronName)}) + "</h1>\n";
  html += "<table>\n";
  if (!facts.student.empty()) row(html, text(Key::reportStudent), escaped(facts.student));
  row(html, text(Key::reportDate), escaped(facts.date));
  row(html, text(Key::reportProgram),
      std::string(messages::kProgramTitle) + " " + escaped(facts.programVersion));
  row(html, text(Key::reportSet),
      fill(Key::reportSetFacts, {escaped(facts.setFile), countText(facts.setExamples),
                                 integerText(facts.setInputs), integerText(facts.setClasses)}));
  // The size is that of the trained layer, neurons by axons, and not that of the set in the row
  // above.
  row(html, text(Key::reportPerceptron),
      integerText(result.layer.neuronCount) + "x" + integerText(result.layer.axonCount));
  const TransferFunction* function = transferFunction(facts.rule.sFunction);
  // The nonlinear remark follows the filled text directly, so its catalogue row has to bring its
  // own leading separator.
  row(html, text(Key::reportFunction),
      fill(Key::reportFunctionFacts,
           {function != nullptr ? function->batchName : std::string_view("none"),
            generalText(facts.rule.delay), generalText(facts.rule.slope)}) +
          std::string(facts.rule.nonlinearSynapses ? text(Key::reportNonlinear) : ""));
  // The rate is held as a fraction: 0.05 is shown as 5 %.
  row(html, text(Key::reportRate), generalText(facts.rule.learningRate * 100) + " %");
  row(html, text(Key::reportAccuracy), generalText(facts.rule.accuracy));
  // Shows the epochs asked for beside those that have figures, as the two can differ.
  row(html, text(Key::reportEpochs),
      fill(Key::reportEpochsRun,
           {integerText(facts.options.epochs), countText(result.epochs.size())}));
  row(html, text(Key::reportSeed), std::to_string(facts.options.seed));
  row(html, text(Key::reportBias), yesNo(facts.options.biasAxon));
  row(html, text(Key::reportNormalisation), yesNo(facts.options.normaliseInputs));
  row(html, messages::kTestPart,
      facts.separateTestSet ? std::string(text(Key::reportSeparateTestFile))
                            : fill(Key::reportTestShare, {percentText(facts.options.testShare)}));
  html += "</table>\n";

  html += "<h2>" + std::string(text(Key::reportCurves)) + "</h2>\n";
  // Both charts use the same colours, red for training and blue for test, so that a reader can go
  // from one to the other.
  Series trainingError{text(Key::reportTrainingSeries), "#c03030", {}};
  Series testError{text(Key::reportTestSeries), "#3050c0", {}};
  Series trainingAccuracy{text(Key::reportTrainingSeries), "#c03030", {}};
  Series testAccuracy{text(Key::reportTestSeries), "#3050c0", {}};
  // Test values are appended only for epochs that have them, yet curveSvg takes the position for
  // the epoch. The curves line up as long as hasTest and hasLabels are the same for the whole run.
  for (const EpochFigures& e : result.epochs) {
    trainingError.values.push_back(e.trainingError);
    if (e.hasTest) testError.values.push_back(e.testError);
    if (e.hasLabels) {
      trainingAccuracy.values.push_back(e.trainingAccuracy);
      if (e.hasTest) testAccuracy.values.push_back(e.testAccuracy);
    }
  }
  // Training goes first, so its curve is drawn over the test curve.
  html += curveSvg(text(Key::reportErrorCurve), {trainingError, testError}, false);
  if (!trainingAccuracy.values.empty())
    html += curveSvg(text(Key::reportAccuracyCurve), {trainingAccuracy, testAccuracy}, true);

  // The test part is preferred, as it shows how the perceptron does on examples it was not trained
  // on; without one the training figures stand in, and the heading says which was used.
  const SetEvaluation& shown = result.hasTest() ? result.test : result.training;
  // Without labels there is no right answer to count, and skipped figures hold nothing to show, so
  // heading, accuracy and table are left out together.
  if (shown.hasLabels && !result.figuresSkipped) {
    html += "<h2>" + std::string(messages::kConfusionTitle) + ", " +
            std::string(text(result.hasTest() ? Key::reportTestSeries : Key::reportTrainingSeries)) +
            "</h2>\n";
    html += "<p>" + std::string(messages::kEvaluationAccuracy) + ": " +
            percentText(shown.accuracy()) + " (" + countText(shown.correct) + " / " +
            countText(shown.exampleCount) + ")</p>\n";
    html += confusionTable(facts, shown);
  }

  const bool bias = facts.options.biasAxon;
  // A grid given in `facts` is used only if it matches the layer's axon count; otherwise one is
  // guessed from that count, and there may be none.
  const std::optional<InputGrid> grid =
      facts.grid && !inputGridMismatch(*facts.grid, result.layer.axonCount)
          ? facts.grid
          : guessInputGrid(result.layer.axonCount);
  // The grid and the training must agree on the bias axon. With 785 axons, a 28 by 28 grid covers
  // 784 inputs and the last one is the bias; a disagreement would draw the bias as a pixel or take
  // an input for it. The pictures are then left out.
  if (grid && grid->biasAxon == bias) {
    html += "<h2>" +
            fill(Key::reportWeightsOnGrid, {integerText(grid->columns), integerText(grid->rows)}) +
            "</h2>\n";
    html += weightPictures(facts, result.layer, *grid);
  }

  // The closing text is the plain report of the training, escaped here and set in a pre element,
  // so that its line breaks survive.
  const SetTrainingReport report = setTrainingReport(result);
  html += "<h2>" + std::string(text(Key::reportResult)) + "</h2>\n<pre>" + escaped(report.cancelled) + escaped(report.epochs);
  if (!report.learned) html += escaped(report.notLearned) + ".\n";
  html += escaped(report.parts) + "</pre>\n</body>\n</html>\n";
  return html;
}

}  // namespace perceptron
