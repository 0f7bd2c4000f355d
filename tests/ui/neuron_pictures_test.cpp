// SPDX-License-Identifier: GPL-3.0-or-later
// The neurons' weights as pictures on the input grid: each cell and the bias cell in the one
// colour scale, rows of pictures that wrap, numbers or names, enlarging by click and keys,
// what a screen reader hears, and the picture saved.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

#include "core/input_grid.h"
#include "core/perceptron_state.h"
#include "harness/both_languages.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/charts/neuron_pictures.h"
#include "ui/charts/picture_export.h"
#include "ui/charts/weight_colours.h"
#include "ui/common/readable_colour.h"

namespace {

using perceptron::InputGrid;
using perceptron::WeightMatrix;

// Two neurons on a 3 × 3 grid and a bias axon: neuron 1 a plus of +1 on -1 with bias 0.5,
// neuron 2 a "7" of -1 on +1, which reads otherwise turned or mirrored, with bias -3, beyond
// the scale, which the bias does not set.
constexpr int kShapes[2][3][3] = {{{0, 1, 0}, {1, 1, 1}, {0, 1, 0}},
                                  {{1, 1, 1}, {0, 0, 1}, {0, 1, 0}}};

// Neuron 1 has +1 inside its shape and -1 outside, neuron 2 the reverse. For example, cell (0, 0)
// of neuron 2 is in the "7", so true == false gives -1, while its cell (0, 1) is outside and gives
// +1. Neurons count from 1, cells from 0, and the table is indexed by row first.
double weightOf(int neuron, int x, int y) {
  const bool inShape = kShapes[neuron - 1][y][x] != 0;
  return inShape == (neuron == 1) ? 1 : -1;
}

// Axons run along the rows and count from 1: cell (2, 1) is axon 1 * 3 + 2 + 1 = 6. The nine cells
// take axons 1 to 9, which leaves axon 10 for the bias.
std::unique_ptr<WeightMatrix> shapeWeights() {
  auto weights = std::make_unique<WeightMatrix>();
  for (int neuron = 1; neuron <= 2; ++neuron)
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) (*weights)(neuron, y * 3 + x + 1) = weightOf(neuron, x, y);
  (*weights)(1, 10) = 0.5;
  (*weights)(2, 10) = -3;
  return weights;
}

// The pixel at the centre of cell (x, y) of a picture drawn into `cells`, at the image's pixel
// ratio.
QColor cellColour(const QImage& image, const QRect& cells, int columns, int rows, int x, int y) {
  // The rectangle is in widget units and the image in pixels, so the ratio is applied last. With
  // cells 20 wide starting at 10, the centre of column 1 is 10 + 1.5 * 20 = 40, which is pixel 80
  // at a ratio of 2.
  const double ratio = image.devicePixelRatio();
  const double w = static_cast<double>(cells.width()) / columns;
  const double h = static_cast<double>(cells.height()) / rows;
  // The centre is read because pixels at a cell's edge may be blended with the neighbouring cell.
  return image.pixelColor(static_cast<int>((cells.left() + (x + 0.5) * w) * ratio),
                          static_cast<int>((cells.top() + (y + 0.5) * h) * ratio));
}

// Treats the rectangle as a picture of a single cell, which suits the bias cell.
QColor centreColour(const QImage& image, const QRect& rect) {
  return cellColour(image, rect, 1, 1, 0, 0);
}

// Draws the widget as it stands now into an image without an alpha channel, so that its pixels
// compare directly with opaque colours.
QImage shown(NeuronPictures& pictures) {
  return pictures.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Sets both the background and the text roles, so that no light default is left among the colours
// a picture may be drawn with.
QPalette darkPalette() {
  QPalette palette;
  palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  palette.setColor(QPalette::Window, QColor(0x2A, 0x2A, 0x2A));
  palette.setColor(QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
  palette.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
  return palette;
}

// The cast lets a table of steps keep its keys as plain int.
void sendKey(QWidget& widget, int key) { QTest::keyClick(&widget, static_cast<Qt::Key>(key)); }

}  // namespace

// Checks the widget from outside, by its geometry, its pixels, its signal and its accessible
// texts. init() shows the two hand-made neurons on a 3 × 3 grid, and a test that needs many
// pictures or another shape calls setWeights() again. Colour checks go from the rectangles the
// widget reports to the pixel at a cell's centre and compare it with WeightColours, so they need
// no fixed positions.
class NeuronPicturesTest : public QObject {
  Q_OBJECT

 private:
  // The widget works on this matrix through a plain pointer, so the matrix must outlive it.
  // Members are destroyed in reverse order, which means pictures_ goes first.
  std::unique_ptr<WeightMatrix> weights_;
  std::unique_ptr<NeuronPictures> pictures_;

  // Weights of `neurons` pictures on an 8 × 8 grid and a bias axon.
  void showMany(int neurons, QSize size) {
    // 65 axons are 8 * 8 cells and one bias, a grid the widget finds by itself. Callers use this
    // for layout and keys, where the weights' values do not matter.
    pictures_->setWeights(weights_.get(), neurons, 65);
    pictures_->resize(size);
  }

 private slots:
  void init() {
    weights_ = shapeWeights();
    pictures_ = std::make_unique<NeuronPictures>();
    pictures_->setWeights(weights_.get(), 2, 10);
    // Comes after setWeights(), which picks a grid of its own when the present one does not fit
    // the axon count. Here 3 * 3 cells and one bias make the 10 axons.
    pictures_->setGrid(InputGrid{3, 3, true});
    pictures_->resize(400, 200);
    pictures_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pictures_.get(), kPatienceMs));
  }

  void cleanup() {
    // The widget goes before the matrix it points to.
    pictures_.reset();
    weights_.reset();
  }

  void everyCellAndTheBiasCellShowTheirWeight() {
    // The largest weight in a cell is 1. The bias of -3 is left out of the scale.
    QCOMPARE(pictures_->scaleLimit(), 1.0);
    const QImage image = shown(*pictures_);
    // False asks for the colours of a light background, true for those of a dark one.
    const WeightColours colours(false);
    const QColor positive = colours.colourAt(1), negative = colours.colourAt(-1);
    for (int neuron = 1; neuron <= 2; ++neuron) {
      const QRect cells = pictures_->pictureRect(neuron);
      // A 3 × 3 grid has square cells, so the whole picture is square as well.
      QCOMPARE(cells.width(), cells.height());
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
          QCOMPARE(cellColour(image, cells, 3, 3, x, y),
                   weightOf(neuron, x, y) > 0 ? positive : negative);
      // The bias cell stands beside the last row.
      const QRect bias = pictures_->biasRect(neuron);
      QVERIFY(bias.left() > cells.right());
      QCOMPARE(bias.bottom(), cells.bottom());
    }
    QCOMPARE(centreColour(image, pictures_->biasRect(1)), colours.colourAt(0.5));
    // -3 lies beyond the scale and is held at its end, so it has the same colour as -1.
    QCOMPARE(centreColour(image, pictures_->biasRect(2)), negative);
    // The pixel at (1, 1) is in the margin outside every picture and shows the plain background.
    QCOMPARE(image.pixelColor(1, 1), pictures_->palette().color(QPalette::Base));
  }

  // One weight of 4 changed in place: the scale reaches it, and every picture's cells fade.
  void oneScaleForAllPicturesFollowsARefresh() {
    (*weights_)(2, 1) = 4;
    // The matrix was changed behind the widget's back, and refresh() makes it work out the scale
    // again.
    pictures_->refresh();
    QCOMPARE(pictures_->scaleLimit(), 4.0);
    QImage image = shown(*pictures_);
    const WeightColours colours(false);
    // Colours depend on the weight divided by the limit: 4 / 4 = 1 for the changed cell, -1 / 4 =
    // -0.25 for a cell of the "7" and 1 / 4 = 0.25 for a cell outside it.
    QCOMPARE(cellColour(image, pictures_->pictureRect(2), 3, 3, 0, 0), colours.colourAt(1));
    QCOMPARE(cellColour(image, pictures_->pictureRect(2), 3, 3, 1, 0), colours.colourAt(-0.25));
    QCOMPARE(cellColour(image, pictures_->pictureRect(2), 3, 3, 0, 1), colours.colourAt(0.25));
    // Neuron 1 was not touched, yet its +1 fades to a quarter too, because all pictures share the
    // limit.
    QCOMPARE(cellColour(image, pictures_->pictureRect(1), 3, 3, 1, 1), colours.colourAt(0.25));

    // At the 50th percentile the scale ends at 1 again, and the 4 is held at the end.
    pictures_->setScalePercentile(50);
    QCOMPARE(pictures_->scaleLimit(), 1.0);
    image = shown(*pictures_);
    QCOMPARE(cellColour(image, pictures_->pictureRect(2), 3, 3, 1, 0), colours.colourAt(-1));
  }

  void aDarkPaletteTakesTheDarkColoursAndReadableCaptions() {
    pictures_->setPalette(darkPalette());
    // The widget tells a dark palette by itself. The test never asks for the dark colours.
    QVERIFY(pictures_->darkColours());
    const QImage image = shown(*pictures_);
    const WeightColours colours(true);
    QCOMPARE(cellColour(image, pictures_->pictureRect(1), 3, 3, 1, 1), colours.colourAt(1));
    QCOMPARE(cellColour(image, pictures_->pictureRect(1), 3, 3, 0, 0), colours.colourAt(-1));
    QCOMPARE(centreColour(image, pictures_->biasRect(1)), colours.colourAt(0.5));
    const QColor background = image.pixelColor(1, 1);
    QCOMPARE(background, QColor(0x1E, 0x1E, 0x1E));
    // The caption's strokes stand out from the background as text must.
    for (int neuron = 1; neuron <= 2; ++neuron) {
      // 1 is the lowest contrast there is, that of a colour with itself. The strongest pixel
      // counts, because the smoothed edges of the letters are fainter than their strokes.
      double strongest = 1;
      const double ratio = image.devicePixelRatio();
      const QRect caption = pictures_->captionRect(neuron);
      // The caption's rectangle is in widget units and has to be scaled to the pixels of the
      // image.
      const QRect pixels(caption.topLeft() * ratio, caption.size() * ratio);
      for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
          strongest = std::max(strongest, contrastRatio(image.pixelColor(x, y), background));
      QVERIFY2(strongest >= kReadableContrast, qPrintable(QString::number(strongest)));
    }
  }

  void picturesWrapIntoRowsThatFillTheWidth() {
    showMany(30, QSize(300, 600));
    const int narrow = pictures_->picturesPerRow();
    // At least two in a row and at least two rows, otherwise the comparisons with pictures 2 and
    // narrow + 1 would say nothing about wrapping.
    QVERIFY(narrow > 1 && narrow < 30);
    QCOMPARE(pictures_->pictureRect(2).top(), pictures_->pictureRect(1).top());
    QVERIFY(pictures_->pictureRect(2).left() > pictures_->biasRect(1).right());
    // The second row starts below the captions of the first and in line with its left edge.
    QVERIFY(pictures_->pictureRect(narrow + 1).top() > pictures_->captionRect(1).bottom());
    QCOMPARE(pictures_->pictureRect(narrow + 1).left(), pictures_->pictureRect(1).left());

    pictures_->resize(900, 600);
    QVERIFY(pictures_->picturesPerRow() > narrow);

    // The height for a width shows every picture; the last caption lies inside.
    for (const int width : {200, 300, 650}) {
      // The widget gets exactly the height it asked for, so a height too small by any part of the
      // last row would fail below.
      pictures_->resize(width, pictures_->heightForWidth(width));
      const QRect whole = pictures_->rect();
      for (int neuron = 1; neuron <= 30; ++neuron) {
        QVERIFY(whole.contains(pictures_->pictureRect(neuron)));
        QVERIFY(whole.contains(pictures_->biasRect(neuron)));
        QVERIFY(whole.contains(pictures_->captionRect(neuron)));
        // A picture must keep clear of its predecessor's caption and bias cell, whether that one
        // stands beside it or at the end of the row above.
        if (neuron > 1)
          QVERIFY(!pictures_->pictureRect(neuron).intersects(
              pictures_->captionRect(neuron - 1).united(pictures_->biasRect(neuron - 1))));
      }
    }
  }

  // In a scroll area the widget is as tall as every picture needs, and the keyboard cursor
  // scrolls its picture into view.
  void inAScrollAreaEveryPictureHasRoomAndTheCursorStaysInView() {
    QScrollArea area;
    area.resize(420, 200);
    area.setWidgetResizable(true);
    // Not held by a smart pointer because setWidget() hands it over to the scroll area, which
    // deletes it.
    auto* pictures = new NeuronPictures;
    pictures->setWeights(weights_.get(), 200, 65);
    area.setWidget(pictures);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area, kPatienceMs));
    // The scroll area may settle the widget's size only after further events, so the check is
    // repeated until it holds or the time runs out.
    QTRY_VERIFY_WITH_TIMEOUT(pictures->height() > area.viewport()->height(), kPatienceMs);
    QCOMPARE(pictures->height(), pictures->heightForWidth(pictures->width()));
    QVERIFY(pictures->rect().contains(pictures->captionRect(200)));

    pictures->setFocus();
    sendKey(*pictures, Qt::Key_End);
    const QRect last = pictures->captionRect(200);
    // The visible part in the widget's own coordinates: the viewport's top left corner mapped into
    // the widget, with the viewport's size.
    const QRect seen(pictures->mapFrom(area.viewport(), QPoint(0, 0)), area.viewport()->size());
    // The caption lies under its picture, so having it in view shows that the scrolling reached
    // the lower end.
    QVERIFY(seen.contains(last));
    sendKey(*pictures, Qt::Key_Home);
    QCOMPARE(area.verticalScrollBar()->value(), 0);
  }

  void theGridGivesThePictureItsShape() {
    // 35 axons are guessed as 5 columns by 7 rows, with none left over for a bias.
    pictures_->setWeights(weights_.get(), 3, 35);
    QCOMPARE(pictures_->grid(), (InputGrid{5, 7, false}));
    const QRect letters = pictures_->pictureRect(1);
    // Multiplied crosswise, which compares width / 5 with height / 7 without rounding.
    QCOMPARE(letters.width() * 7, letters.height() * 5);
    // Without a bias axon there is no bias cell, and its rectangle is empty.
    QVERIFY(pictures_->biasRect(1).isEmpty());

    pictures_->setWeights(weights_.get(), 3, 65);
    QCOMPARE(pictures_->grid(), (InputGrid{8, 8, true}));
    // A grid that fits is kept when the weights come again.
    pictures_->setGrid(InputGrid{13, 5, false});
    pictures_->setWeights(weights_.get(), 3, 65);
    QCOMPARE(pictures_->grid(), (InputGrid{13, 5, false}));
    QCOMPARE(pictures_->pictureRect(1).width() * 5, pictures_->pictureRect(1).height() * 13);
    // A prime count without a guess: one row of all its axons.
    pictures_->setWeights(weights_.get(), 3, 11);
    // 13 × 5 does not fit 11 axons, so the grid set before is given up here.
    QCOMPARE(pictures_->grid(), (InputGrid{11, 1, false}));
  }

  void nothingToShowSaysSo() {
    // 16 cells do not fit 10 axons. The grid is accepted, but no pictures are laid out and the
    // summary gives the reason.
    pictures_->setGrid(InputGrid{4, 4, false});
    QVERIFY(pictures_->pictureRect(1).isEmpty());
    QCOMPARE(pictures_->summary(), QStringLiteral("Сетка не подходит к числу аксонов"));
    // A null matrix is allowed together with no neurons. Every question about the layout then has
    // an empty answer.
    pictures_->setWeights(nullptr, 0, 0);
    QCOMPARE(pictures_->summary(), QStringLiteral("Нейронов нет"));
    QCOMPARE(pictures_->picturesPerRow(), 0);
    QCOMPARE(pictures_->neuronAt(QPoint(10, 10)), std::nullopt);
    QCOMPARE(shown(*pictures_).pixelColor(1, 1), pictures_->palette().color(QPalette::Base));
  }

  void namesTakeThePlaceOfNumbers() {
    QCOMPARE(pictures_->caption(1), QStringLiteral("1"));
    QCOMPARE(pictures_->neuronText(2), QStringLiteral("Нейрон 2"));
    // The list counts from 0, so its first name belongs to neuron 1.
    pictures_->setNeuronNames({QStringLiteral("А")});
    QCOMPARE(pictures_->caption(1), QStringLiteral("А"));
    QCOMPARE(pictures_->neuronText(1), QStringLiteral("Нейрон 1: А"));
    // Past the list's end, the number.
    QCOMPARE(pictures_->caption(2), QStringLiteral("2"));
    pictures_->setNeuronNames({});
    QCOMPARE(pictures_->caption(1), QStringLiteral("1"));

    // A long name is cut short to its picture's room, a little wider than the picture.
    pictures_->setNeuronNames({QStringLiteral("Очень длинное имя класса"), QStringLiteral("Б")});
    // Much less than the widget's 400, and clear of the caption beside it.
    QVERIFY(pictures_->captionRect(1).width() < 300);
    QVERIFY(!pictures_->captionRect(1).intersects(pictures_->captionRect(2)));

    // The tooltip names the neuron under the pointer.
    const QPoint over = pictures_->pictureRect(2).center();
    // Sent directly to the widget, so the test does not depend on where the real pointer rests or
    // on the delay before a tooltip.
    QHelpEvent help(QEvent::ToolTip, over, pictures_->mapToGlobal(over));
    QCoreApplication::sendEvent(pictures_.get(), &help);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("Нейрон 2: Б"), kPatienceMs);
    // The tooltip is shared by the whole program, so it is put away before the next test.
    QToolTip::hideText();
  }

  void aClickEnlargesAPictureAndASecondGoesBack() {
    // neuronChosen is expected when a picture is enlarged and not when it goes back.
    QSignalSpy chosen(pictures_.get(), &NeuronPictures::neuronChosen);
    pictures_->resize(600, 300);
    QTest::mouseClick(pictures_.get(), Qt::LeftButton, {}, pictures_->pictureRect(2).center());
    QCOMPARE(pictures_->enlargedNeuron(), 2);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toInt(), 2);
    QCOMPARE(pictures_->cursorNeuron(), 2);

    // Large beside the others, its cells in their colours, its bias beside it.
    const QRect large = pictures_->enlargedPictureRect();
    // At least one and a half times the small picture's width, written as 3 * w / 2 to stay in
    // whole numbers.
    QVERIFY(large.width() >= 3 * pictures_->pictureRect(2).width() / 2);
    // The small pictures move aside to the right of the large one and its bias, so the layout
    // changes with every click. Rectangles are therefore asked for again before each click.
    QVERIFY(pictures_->pictureRect(1).left() > pictures_->enlargedBiasRect().right());
    QVERIFY(pictures_->rect().contains(large));
    QVERIFY(pictures_->rect().contains(pictures_->enlargedCaptionRect()));
    const QImage image = shown(*pictures_);
    const WeightColours colours(false);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        QCOMPARE(cellColour(image, large, 3, 3, x, y), colours.colourAt(weightOf(2, x, y)));
    QCOMPARE(centreColour(image, pictures_->enlargedBiasRect()), colours.colourAt(-1));
    QCOMPARE(pictures_->neuronAt(large.center()), 2);

    // A click on the large picture goes back.
    QTest::mouseClick(pictures_.get(), Qt::LeftButton, {}, large.center());
    QCOMPARE(pictures_->enlargedNeuron(), std::nullopt);
    QVERIFY(pictures_->enlargedPictureRect().isEmpty());

    // So does a second click on the small one, and another picture's click enlarges that one.
    QTest::mouseClick(pictures_.get(), Qt::LeftButton, {}, pictures_->pictureRect(1).center());
    QCOMPARE(pictures_->enlargedNeuron(), 1);
    // Another picture's click switches over directly, with no click in between to go back.
    QTest::mouseClick(pictures_.get(), Qt::LeftButton, {}, pictures_->pictureRect(2).center());
    QCOMPARE(pictures_->enlargedNeuron(), 2);
    QTest::mouseClick(pictures_.get(), Qt::LeftButton, {}, pictures_->pictureRect(2).center());
    QCOMPARE(pictures_->enlargedNeuron(), std::nullopt);
    // One signal each for enlarging 2, then 1, then 2 again. The two clicks that went back sent
    // none.
    QCOMPARE(chosen.size(), 3);

    // Escape goes back as well; with nothing enlarged it is left to the window.
    QTest::mouseClick(pictures_.get(), Qt::LeftButton, {}, pictures_->pictureRect(1).center());
    sendKey(*pictures_, Qt::Key_Escape);
    QCOMPARE(pictures_->enlargedNeuron(), std::nullopt);
    // Sent as an event of its own because keyClick() does not tell whether the key was accepted. A
    // key event starts out accepted, so the widget has to ignore it for the window to see it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(pictures_.get(), &escape);
    QVERIFY(!escape.isAccepted());
  }

  void keysMoveTheCursorAndEnterEnlarges() {
    // Wide enough for several pictures in a row and too narrow for all 30, which the up and down
    // steps need.
    showMany(30, QSize(400, 600));
    const int perRow = pictures_->picturesPerRow();
    QVERIFY(perRow > 1 && perRow < 30);
    QSignalSpy chosen(pictures_.get(), &NeuronPictures::neuronChosen);
    pictures_->setFocus();
    const struct {
      const char* name;
      int key;
      int cursor;
    } steps[] = {
        {"the first key starts at 1", Qt::Key_Right, 1},
        {"right", Qt::Key_Right, 2},
        {"left", Qt::Key_Left, 1},
        {"left stays at the first", Qt::Key_Left, 1},
        {"down a row", Qt::Key_Down, 1 + perRow},
        {"up a row", Qt::Key_Up, 1},
        {"up stays in the first row", Qt::Key_Up, 1},
        {"end", Qt::Key_End, 30},
        {"right stays at the last", Qt::Key_Right, 30},
        {"down stays in the last row", Qt::Key_Down, 30},
        {"home", Qt::Key_Home, 1},
    };
    // The steps build on one another: each starts from the cursor the one before it left, so their
    // order matters.
    for (const auto& step : steps) {
      sendKey(*pictures_, step.key);
      QVERIFY2(pictures_->cursorNeuron() == step.cursor, step.name);
    }
    // Moving the cursor alone neither enlarges a picture nor sends the signal.
    QCOMPARE(chosen.size(), 0);
    QCOMPARE(pictures_->enlargedNeuron(), std::nullopt);

    sendKey(*pictures_, Qt::Key_Return);
    QCOMPARE(pictures_->enlargedNeuron(), 1);
    // While enlarged, the large picture follows the cursor.
    sendKey(*pictures_, Qt::Key_Right);
    QCOMPARE(pictures_->enlargedNeuron(), 2);
    QCOMPARE(pictures_->cursorNeuron(), 2);
    // One signal for Enter on neuron 1 and one for the move to neuron 2 while enlarged.
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.last().first().toInt(), 2);
    // Enter works as a switch: it goes back when the cursor's picture is large and enlarges it
    // when nothing is. The keypad's Enter does the same as Return.
    sendKey(*pictures_, Qt::Key_Enter);
    QCOMPARE(pictures_->enlargedNeuron(), std::nullopt);
    sendKey(*pictures_, Qt::Key_Enter);
    QCOMPARE(pictures_->enlargedNeuron(), 2);
    sendKey(*pictures_, Qt::Key_Escape);
    QCOMPARE(pictures_->enlargedNeuron(), std::nullopt);
    // Going back keeps the cursor where it was.
    QCOMPARE(pictures_->cursorNeuron(), 2);
  }

  void aScreenReaderHearsTheCursorNeuron() {
    // An empty name counts as none, so neuron 1 is read by its number alone and neuron 2 with its
    // name.
    pictures_->setNeuronNames({QString(), QStringLiteral("Б")});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(pictures_.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Веса нейронов"));
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Нейронов: 2, картинки весов на сетке 3 × 3 и вес входа смещения "
                            "рядом. Стрелки выбирают нейрон, Enter увеличивает его картинку, "
                            "Escape возвращает."));
    // Before the first key there is no cursor, and so no value to read out.
    QCOMPARE(accessible->text(QAccessible::Value), QString());

    pictures_->setFocus();
    sendKey(*pictures_, Qt::Key_Right);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("Нейрон 1 из 2"));
    sendKey(*pictures_, Qt::Key_Right);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("Нейрон 2 из 2: Б"));
    sendKey(*pictures_, Qt::Key_Return);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("Нейрон 2 из 2: Б, увеличен"));
    QVERIFY(accessible->text(QAccessible::Description).contains(u"Увеличен нейрон 2."));

    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 2);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 2);
    // The value is the cursor's neuron in both directions, so a screen reader can move the cursor
    // by setting it.
    value->setCurrentValue(1);
    QCOMPARE(pictures_->cursorNeuron(), 1);
  }

  // Painted at twice the pixels, every cell keeps its colour at its place.
  void thePictureAtTwiceItsPixels() {
    // Twice the pixels in each direction. The ratio set next lets the painter go on working in
    // widget units.
    QImage image(pictures_->size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    {
      // The inner block ends the painter before the image is read.
      QPainter painter(&image);
      pictures_->paintPicture(painter, pictures_->size());
    }
    const WeightColours colours(false);
    for (int neuron = 1; neuron <= 2; ++neuron) {
      const QRect cells = pictures_->pictureRect(neuron);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
          QCOMPARE(cellColour(image, cells, 3, 3, x, y), colours.colourAt(weightOf(neuron, x, y)));
    }
    QCOMPARE(centreColour(image, pictures_->biasRect(1)), colours.colourAt(0.5));
  }

  void thePictureIsSavedAsPngAndSvg() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pngPath = folder.filePath(QStringLiteral("веса.png"));
    savePicture(*pictures_, pngPath);
    QImage png(pngPath);
    // The PNG has the pixels of the screen, so on a scaled display it is larger than the widget's
    // own size.
    QCOMPARE(png.size(), pictures_->size() * pictures_->devicePixelRatioF());
    // The loaded image does not know the display's ratio, which cellColour() needs to turn widget
    // units into pixels.
    png.setDevicePixelRatio(pictures_->devicePixelRatioF());
    const WeightColours colours(false);
    QCOMPARE(centreColour(png, pictures_->biasRect(2)), colours.colourAt(-1));

    // The SVG draws a square a cell, which a viewer does not smooth into its neighbours.
    const QString svgPath = folder.filePath(QStringLiteral("веса.svg"));
    savePicture(*pictures_, svgPath);
    QSvgRenderer svg(svgPath);
    QVERIFY(svg.isValid());
    // The view box is in widget units, so the widget's rectangles hold for the drawing whatever
    // the display's ratio.
    QCOMPARE(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(pictures_->size())));
    QImage rendered(pictures_->size(), QImage::Format_RGB32);
    {
      QPainter painter(&rendered);
      // Rendered into an image of the widget's size, one unit to a pixel, so the cells can be
      // looked up as in a grab.
      svg.render(&painter);
    }
    const QRect cells = pictures_->pictureRect(2);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        QCOMPARE(cellColour(rendered, cells, 3, 3, x, y), colours.colourAt(weightOf(2, x, y)));
  }

  // At a larger font, as at 144 dpi, the pictures, their gaps and captions grow with it.
  void sizesFollowTheFont_data() { both_languages::addRows(); }
  void sizesFollowTheFont() {
    QFETCH(bool, english);
    // The pictures built anew in the row's language.
    cleanup();
    // Kept in a variable so that it lives until the test returns. The language has to be set
    // before init() builds the widget.
    const auto russianAgain = both_languages::speak(english);
    init();
    pictures_->resize(1000, 800);
    QFont font = pictures_->font();
    font.setPixelSize(12);
    pictures_->setFont(font);
    const QRect normal = pictures_->pictureRect(1);
    const QSize normalHint = pictures_->sizeHint();
    font.setPixelSize(18);
    pictures_->setFont(font);
    const QRect large = pictures_->pictureRect(1);
    // The font grows by 18 / 12 = 1.5. Asking for 1.4 leaves room for sizes rounded to whole
    // pixels.
    QVERIFY2(large.width() >= normal.width() * 14 / 10,
             qPrintable(QStringLiteral("%1 → %2").arg(normal.width()).arg(large.width())));
    QVERIFY(pictures_->captionRect(1).height() > 12);
    QVERIFY(pictures_->sizeHint().width() > normalHint.width());
    QVERIFY(pictures_->sizeHint().height() > normalHint.height());
  }
};

REGISTER_UI_TEST(NeuronPicturesTest);

#include "neuron_pictures_test.moc"
