// SPDX-License-Identifier: GPL-3.0-or-later
// The decision plane of two inputs: every pixel the colour of the neuron that wins at its point,
// AND separated with no wrong answer, XOR with rings round its wrong ones, one neuron's output
// in diverging colours, the picture at twice the pixels and saved, and what a screen reader
// hears.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/decision_plane.h"
#include "core/epoch_training.h"
#include "core/number_text.h"
#include "harness/both_languages.h"
#include "harness/ui_test_registry.h"
#include "storage/example_file.h"
#include "tests/support/set_training.h"
#include "ui/charts/decision_plane.h"
#include "ui/charts/picture_export.h"
#include "ui/common/readable_colour.h"

namespace {

using perceptron::PlanePoint;

// Answers true to both callbacks and keeps none of the figures, so a test needs no window or
// output to follow a training.
class Quiet : public perceptron::EpochMonitor {
 public:
  bool working(std::int64_t, std::int64_t) override { return true; }
  bool epochDone(const perceptron::EpochFigures&) override { return true; }
};

// A set of examples/ trained with Heaviside steps on all its examples, in a perceptron of its own.
struct Trained {
  // Kept after the training because show() reads the inputs and labels back from it. The tests
  // declare their Trained before the plane, so it is destroyed after the plane and the address of
  // the weights stays good for the plane's whole life.
  perceptron::ExampleSet set;
  // The same rule trains the layer, stores it and goes to the plane in show(). With different
  // rules the plane could give other answers than the ones that were trained.
  perceptron::NeuronRule rule = perceptron::testing::heavisideRule();
  std::unique_ptr<perceptron::PerceptronState> state =
      std::make_unique<perceptron::PerceptronState>();

  explicit Trained(const char* name, int epochs = 100) {
    // EXAMPLES_DIR must be a macro holding a string literal: the compiler joins it to "/" before
    // std::string adds the name.
    set = perceptron::readExampleFile(EXAMPLES_DIR "/" + std::string(name), 0);
    perceptron::EpochOptions options;
    options.epochs = epochs;
    // No example is held back for testing, so the wrong answers the plane counts are all about
    // examples the training has seen.
    options.testShare = 0;
    Quiet quiet;
    const auto result = perceptron::trainOnSet(set, nullptr, rule, options, {}, quiet);
    perceptron::storeTrainedLayer(result.layer, rule, *state);
  }

  // Hands over the weights, then the examples. Only the first two inputs of each example are read,
  // so the set must have at least two; the labels go along in the same order, which makes index k
  // mean one example in both.
  void show(DecisionPlane& plane) const {
    plane.setPerceptron(&state->Weights, state->NeuronCount, state->AxonCount, rule);
    std::vector<std::array<double, 2>> inputs;
    for (std::size_t k = 0; k < set.size(); ++k)
      inputs.push_back({set.input(k)[0], set.input(k)[1]});
    plane.setExamples(inputs, set.labels);
  }
};

QImage picture(const DecisionPlane& plane, double ratio) {
  QImage image(plane.size() * ratio, QImage::Format_ARGB32);
  // Set before the painter opens, so that painting is in the plane's own units while the image
  // holds ratio times as many pixels each way: 360 by 320 at ratio 2 becomes 720 by 640. Without
  // it the picture would fill only the top left quarter at ratio 2.
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  plane.paintPicture(painter, plane.size());
  return image;
}

// Projects p on the line through a and b, holds the foot between the ends and measures to it. With
// a = (0, 0) and b = (10, 0), p = (3, 4) gives t = 0.3 and distance 4, while p = (13, 4) gives t =
// 1.3, held to 1, and distance 5.
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  // This is the squared length, which is what the projection divides by. When a and b coincide it
  // is zero, and t = 0 then measures to a instead of dividing by zero.
  const double length = QPointF::dotProduct(ab, ab);
  const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
  const QPointF d = p - (a + t * ab);
  return std::hypot(d.x(), d.y());
}

// Every few pixels of the plot, away from the examples' points and the boundary lines: the
// pixel's colour is `expected` at the point it stands for. Returns the number checked.
int checkPixels(const DecisionPlane& plane, const QImage& image, double ratio,
                const std::function<QRgb(PlanePoint)>& expected, QStringList& wrong) {
  const QRectF plot = plane.plotRect();
  // The plot is counted in image pixels, not widget units, because cellCentre below divides the
  // plane's range into exactly this many columns and rows.
  const int columns = static_cast<int>(std::lround(plot.width() * ratio));
  const int rows = static_cast<int>(std::lround(plot.height() * ratio));
  int checked = 0;
  // The outermost pixels are left out, and a step of 5 keeps the check quick: 301 columns give 1,
  // 6, ... 296, which is 60 samples a row.
  for (int row = 1; row < rows - 1; row += 5)
    for (int column = 1; column < columns - 1; column += 5) {
      // The middle of the pixel in widget units, the units of the example positions and boundary
      // lines. At ratio 2, column 1 lies 0.75 right of the plot's edge.
      const QPointF at(plot.left() + (column + 0.5) / ratio, plot.top() + (row + 0.5) / ratio);
      bool near = false;
      // The margins of 14 and 6 are in widget units too, so they clear the same part of the
      // drawing at every ratio.
      for (const QPointF& p : plane.examplePositions())
        near |= std::hypot(p.x() - at.x(), p.y() - at.y()) < 14;
      for (const auto& line : plane.boundaryLines())
        near |= distanceToSegment(at, line[0], line[1]) < 6;
      if (near) continue;
      const PlanePoint point = perceptron::cellCentre(plane.range(), columns, rows, column, row);
      // The plot's corner is cut down to a whole image pixel, then the column and row are counted
      // from there.
      const QRgb found = image.pixel(static_cast<int>(plot.left() * ratio) + column,
                                     static_cast<int>(plot.top() * ratio) + row);
      // Counted before the comparison, so the result covers wrong pixels as well; callers check it
      // to be sure the loop did not skip nearly everything.
      ++checked;
      // The mask drops the alpha byte and compares red, green and blue alone. At most five
      // mismatches are described, which keeps the message short and still leaves the list
      // non-empty on any mismatch.
      if ((found & 0xFFFFFF) != (expected(point) & 0xFFFFFF) && wrong.size() < 5)
        wrong << QStringLiteral("(%1, %2): %3 for %4")
                     .arg(point.x)
                     .arg(point.y)
                     .arg(QColor(found).name(), QColor(expected(point)).name());
    }
  return checked;
}

// Dark pixels (the text colour of a light palette) in a box round an example's point.
int darkPixelsAround(const QImage& image, QPointF at, int half) {
  // The box has 2 * half + 1 pixels a side, so half = 16 looks at 33 by 33 = 1089. The point is
  // used directly as a pixel position, so the image must be at ratio 1; parts of the box outside
  // the image are not counted.
  int count = 0;
  for (int y = static_cast<int>(at.y()) - half; y <= static_cast<int>(at.y()) + half; ++y)
    for (int x = static_cast<int>(at.x()) - half; x <= static_cast<int>(at.x()) + half; ++x)
      if (image.rect().contains(x, y) && QColor(image.pixel(x, y)).lightness() < 60) ++count;
  return count;
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, failed
// or not. Q_OBJECT in a .cpp file is why the .moc is included at the end.
class DecisionPlaneTest : public QObject {
  Q_OBJECT

 private slots:
  // Number texts as on a Russian system.
  void init() {
    // The separator is shared by the whole program, so the old one is saved before it is changed
    // and cleanup() can put it back for the tests that follow.
    separator_ = perceptron::decimalSeparator();
    perceptron::setDecimalSeparator(',');
  }
  void cleanup() { perceptron::setDecimalSeparator(separator_); }

  // AND separates: the two regions meet between (1, 1) and the other three, every pixel is the
  // winner's tint at its point, and no example is ringed.
  void andIsSeparatedPixelByPixel() {
    const Trained and_("and.csv");
    DecisionPlane plane;
    plane.resize(420, 380);
    and_.show(plane);
    QVERIFY(plane.misclassified().empty());
    // Neurons count from 0 here and from 1 in the texts: winner 1 at (1, 1) is "нейрон 2" in the
    // tooltip.
    QCOMPARE(plane.winnerAt({1, 1}), 1);
    for (const PlanePoint p : {PlanePoint{0, 0}, PlanePoint{0, 1}, PlanePoint{1, 0}})
      QCOMPARE(plane.winnerAt(p), 0);
    // The inputs span 0 to 1 on both axes, and the range adds a tenth of the span, 0.1, at each
    // end. The parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(plane.range(), (perceptron::PlaneRect{-0.1, 1.1, -0.1, 1.1}));
    // If both tints were the same, the pixel check below would pass whichever neuron won.
    QVERIFY(plane.regionColour(0) != plane.regionColour(1));

    const QImage image = picture(plane, 1);
    QStringList wrong;
    const int checked = checkPixels(
        plane, image, 1, [&](PlanePoint p) { return plane.regionColour(*plane.winnerAt(p)).rgb(); },
        wrong);
    QVERIFY(checked > 1000);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    // Both sides of the line are there: the corner of (1, 1) and the rest.
    int tinted[2] = {0, 0};
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        for (int i = 0; i < 2; ++i) tinted[i] += image.pixelColor(x, y) == plane.regionColour(i);
    // Only the corner of (1, 1) belongs to neuron 1, so its tint must cover a real area yet less
    // than half of the other's.
    QVERIFY2(tinted[1] > 2000 && tinted[0] > 2 * tinted[1],
             qPrintable(QStringLiteral("%1 %2").arg(tinted[0]).arg(tinted[1])));
    const auto colourAt = [&](PlanePoint p) {
      return QColor(image.pixelColor(plane.positionOf(p).toPoint()));
    };
    // This point is clear of the examples and of the boundary, so the bare tint shows there.
    QCOMPARE(colourAt({0.2, 0.2}), plane.regionColour(0));
    // The examples in their classes' colours, without rings.
    QCOMPARE(colourAt({0, 0}), plane.neuronColour(0));
    QCOMPARE(colourAt({1, 1}), plane.neuronColour(1));
    const int correct = darkPixelsAround(image, plane.positionOf({1, 0}), 16);
    QVERIFY(correct < 80);
  }

  void xorHasRingsRoundItsWrongAnswers() {
    // XOR is not linearly separable, so more epochs would not bring the wrong answers to none.
    const Trained xor_("xor.csv", 50);
    DecisionPlane plane;
    plane.resize(420, 380);
    xor_.show(plane);
    const std::vector<int> wrong = plane.misclassified();
    QVERIFY(!wrong.empty());
    const QImage image = picture(plane, 1);
    const auto positions = plane.examplePositions();
    int ringed = 0, plain = 0;
    // misclassified() gives indexes into the same order as examplePositions(), so k can be looked
    // up in both.
    for (int k = 0; k < 4; ++k) {
      const int dark = darkPixelsAround(image, positions[static_cast<std::size_t>(k)], 16);
      if (std::find(wrong.begin(), wrong.end(), k) != wrong.end())
        ringed = std::max(ringed, dark);
      else
        plain = std::max(plain, dark);
    }
    // The darkest box of each group is compared, with 20 pixels to spare for the ring. If all four
    // answers were wrong, plain would stay 0.
    QVERIFY2(ringed > plain + 20, qPrintable(QStringLiteral("%1 %2").arg(ringed).arg(plain)));
    QVERIFY(plane.exampleText(wrong.front()).endsWith(QStringLiteral(", неверно")));
    plane.setClassNames({"ложь", "истина"});
    QVERIFY(plane.exampleText(0).contains(QStringLiteral("; класс ложь, ответ перцептрона — ")));
    QVERIFY(plane.summary().contains(
        QStringLiteral("примеров: 4, неверных ответов: %1").arg(wrong.size())));
  }

  // One neuron's output: tanh(x₁) from red on the left through the neutral middle to blue on
  // the right, each pixel the colour of its point's output.
  void colouredByOneNeuronsOutput() {
    auto state = std::make_unique<perceptron::PerceptronState>();
    // Weights are addressed from 1, neuron first and then input, while setColouring(1) below
    // counts from 0 and so picks neuron 2.
    state->Weights(1, 1) = 0.5;  // neuron 1: Heaviside would not matter here
    state->Weights(2, 1) = 1;    // neuron 2: tanh(x₁)
    perceptron::NeuronRule rule;
    rule.sFunction = perceptron::SFunction::HyperbolicTangent;
    DecisionPlane plane;
    plane.resize(400, 360);
    plane.setPerceptron(&state->Weights, 2, 2, rule);
    plane.setExamples({}, {});
    plane.setColouring(1);
    QCOMPARE(plane.colouring(), 1);
    // With no examples to span, the range is -1 to 1 on both axes.
    QCOMPARE(plane.range(), (perceptron::PlaneRect{-1, 1, -1, 1}));
    const auto scale = plane.outputScale();
    QVERIFY(scale.has_value());
    // Neuron 2 depends on the first input alone, so its extremes lie on the left and right edges:
    // tanh(-1) and tanh(1), about -0.76 and 0.76.
    QCOMPARE((*scale)[0], -std::tanh(1.0));
    QCOMPARE((*scale)[1], std::tanh(1.0));
    const QImage image = picture(plane, 1);
    QStringList wrong;
    QVERIFY(checkPixels(
                plane, image, 1,
                [&](PlanePoint p) { return plane.outputColour(*plane.outputAt(1, p)).rgb(); },
                wrong) > 1000);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    const QColor left = image.pixelColor(plane.positionOf({-0.9, 0.5}).toPoint());
    const QColor right = image.pixelColor(plane.positionOf({0.9, 0.5}).toPoint());
    QVERIFY2(left.red() > left.blue() + 60, qPrintable(left.name()));
    QVERIFY2(right.blue() > right.red() + 60, qPrintable(right.name()));
    QVERIFY(plane.summary().startsWith(QStringLiteral("Цвет точки — выход нейрона 2 из 2")));
    // tanh(0.5) is 0.4621, shown with two decimals and the comma that init() has set.
    QVERIFY(plane.toolTipAt(plane.positionOf({0.5, 0}))
                .contains(QStringLiteral("Выход нейрона 2: 0,46")));
    // A neuron that is not there colours by the winner again.
    plane.setColouring(5);
    QCOMPARE(plane.colouring(), std::nullopt);
  }

  void aPictureAtTwiceThePixelsAndSaved() {
    const Trained and_("and.csv");
    DecisionPlane plane;
    plane.resize(360, 320);
    and_.show(plane);
    const QImage doubled = picture(plane, 2);
    QCOMPARE(doubled.size(), QSize(720, 640));
    QStringList wrong;
    // Twice the pixels each way at the same step gives about four times the samples, hence 4000
    // here against 1000 at ratio 1.
    QVERIFY(checkPixels(
                plane, doubled, 2,
                [&](PlanePoint p) { return plane.regionColour(*plane.winnerAt(p)).rgb(); },
                wrong) > 4000);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));

    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("plane.png"));
    const QString svg = folder.filePath(QStringLiteral("plane.svg"));
    savePicture(plane, png);
    savePicture(plane, svg);
    const QImage saved(png);
    // Compared with pictureImage() because the export chooses its own scale; only the lower bound
    // of 360, the plane's width, is fixed here.
    QCOMPARE(saved.size(), pictureImage(plane).size());
    QVERIFY(saved.width() >= 360);
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(plane.pictureTitle(), QStringLiteral("Плоскость решения"));
  }

  void whatAScreenReaderHears() {
    const Trained and_("and.csv");
    DecisionPlane plane;
    plane.resize(400, 360);
    and_.show(plane);
    plane.show();
    // The window has to be up before the focus and the key presses below are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&plane));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&plane);
    QVERIFY(node != nullptr);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Плоскость решения"));
    QCOMPARE(node->text(QAccessible::Description),
             QStringLiteral("Цвет точки — победивший нейрон из 2; примеров: 4, неверных ответов: "
                            "0. Стрелки переходят от примера к примеру."));
    // No example is chosen yet, so there is no value to tell.
    QCOMPARE(node->text(QAccessible::Value), QString());
    plane.setFocus();
    QTest::keyClick(&plane, Qt::Key_Right);
    QCOMPARE(plane.cursorIndex(), 0);
    QCOMPARE(
        node->text(QAccessible::Value),
        QStringLiteral("Пример 1 из 4: вход 1 — 0, вход 2 — 0; класс 0, ответ перцептрона — 0"));
    QTest::keyClick(&plane, Qt::Key_End);
    QCOMPARE(
        node->text(QAccessible::Value),
        QStringLiteral("Пример 4 из 4: вход 1 — 1, вход 2 — 1; класс 1, ответ перцептрона — 1"));
    // At the last example Right stays where it is and does not go round to the first.
    QTest::keyClick(&plane, Qt::Key_Right);
    QCOMPARE(plane.cursorIndex(), 3);
    QTest::keyClick(&plane, Qt::Key_Left);
    QCOMPARE(plane.cursorIndex(), 2);
    // The number is the index from 0, so 2 out of a maximum of 3 is the third of four examples.
    QCOMPARE(node->valueInterface()->currentValue().toInt(), 2);
    QCOMPARE(node->valueInterface()->maximumValue().toInt(), 3);

    const QString tip = plane.toolTipAt(plane.positionOf({1, 1}));
    QVERIFY2(
        tip.startsWith(QStringLiteral("Вход 1: 1, вход 2: 1\nПобеждает нейрон 2\nПример 4 из 4")),
        qPrintable(tip));
    // This is a position in the widget, one unit from its corner and outside the plot, not the
    // plane's point (1, 1) used above.
    QCOMPARE(plane.toolTipAt(QPointF(1, 1)), QString());
    // New examples: the cursor starts afresh.
    plane.setExamples({{0.5, 0.5}}, {0});
    QCOMPARE(plane.cursorIndex(), std::nullopt);
  }

  // Without weights the plane shows the examples alone; a size it cannot draw is the same.
  void examplesAloneWithoutWeights() {
    DecisionPlane plane;
    plane.resize(300, 260);
    QVERIFY(DecisionPlane::canShow(2));
    QVERIFY(DecisionPlane::canShow(3));
    QVERIFY(!DecisionPlane::canShow(4));
    QVERIFY(!DecisionPlane::canShow(1));
    auto state = std::make_unique<perceptron::PerceptronState>();
    // Five is more than the plane can draw, so the weights are turned down and hasPerceptron()
    // stays false.
    plane.setPerceptron(&state->Weights, 3, 5, {});
    QVERIFY(!plane.hasPerceptron());
    plane.setExamples({{2, 3}, {4, -1}}, {1, 0});
    // Each axis has its own margin of a tenth: x spans 2 to 4 and gains 0.2, y spans -1 to 3 and
    // gains 0.4.
    QCOMPARE(plane.range(), (perceptron::PlaneRect{1.8, 4.2, -1.4, 3.4}));
    // Without weights there are no answers, so no example can count as wrong.
    QVERIFY(plane.misclassified().empty());
    QCOMPARE(plane.summary(), QStringLiteral("Весов пока нет; примеров: 2. Стрелки переходят от "
                                             "примера к примеру."));
    QCOMPARE(plane.exampleText(0),
             QStringLiteral("Пример 1 из 2: вход 1 — 2, вход 2 — 3; класс 1"));
    QVERIFY(!picture(plane, 1).isNull());
    // Classes by name are told by their names.
    plane.setClassNames({"кошка", "собака"});
    QCOMPARE(plane.exampleText(0), QStringLiteral("Пример 1 из 2: вход 1 — 2, вход 2 — 3; собака"));
  }

  // On a dark palette the regions are deep tints, the points and lines light enough to read,
  // and with a font half as large again (as at 144 dpi) everything keeps inside the picture.
  void darkPaletteAndALargerFont_data() { both_languages::addRows(); }
  void darkPaletteAndALargerFont() {
    QFETCH(bool, english);
    const auto russianAgain = both_languages::speak(english);
    const Trained and_("and.csv");
    DecisionPlane plane;
    plane.resize(420, 380);
    QPalette darkPalette;
    darkPalette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    darkPalette.setColor(QPalette::Text, QColor(0xE8, 0xE8, 0xE8));
    darkPalette.setColor(QPalette::Window, QColor(0x28, 0x28, 0x28));
    darkPalette.setColor(QPalette::WindowText, QColor(0xE8, 0xE8, 0xE8));
    plane.setPalette(darkPalette);
    and_.show(plane);
    for (int i = 0; i < 2; ++i) {
      QVERIFY(plane.regionColour(i).lightnessF() < 0.4);
      // A point must stand out from the region it lies on by 3 to 1, and from the palette's base
      // by the stricter 4.5 to 1.
      QVERIFY2(contrastRatio(plane.neuronColour(i), plane.regionColour(i)) >= 3,
               qPrintable(plane.neuronColour(i).name()));
      QVERIFY(contrastRatio(plane.neuronColour(i), darkPalette.color(QPalette::Base)) >= 4.5);
    }
    const QImage image = picture(plane, 1);
    QCOMPARE(QColor(image.pixelColor(plane.positionOf({0.2, 0.2}).toPoint())),
             plane.regionColour(0));

    QFont larger = plane.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    plane.setFont(larger);
    // Read after setFont, since the room the axis texts take depends on the font; the limits below
    // make sure the larger texts still leave most of the 420 by 380 to the plot.
    const QRectF plot = plane.plotRect();
    QVERIFY(QRectF(plane.rect()).contains(plot));
    QVERIFY(plot.width() > 250 && plot.height() > 200);
    for (const QPointF& p : plane.examplePositions()) QVERIFY(plot.contains(p));
  }

 private:
  // Holds the program's separator between init() and cleanup(); the point is only a start value
  // that init() overwrites.
  char separator_ = '.';
};

REGISTER_UI_TEST(DecisionPlaneTest);

#include "decision_plane_test.moc"
