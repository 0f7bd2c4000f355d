// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The diverging colours of the weights' pictures: negative weights red, positive ones blue, 0
// neutral (the scale of the plotting gallery's red–blue map, which readers with red–green
// colour blindness tell apart too). On a dark palette the neutral middle is dark and the ends
// are light.

#include <QColor>
#include <QRgb>

#include <array>

class WeightColours {
 public:
  // `dark`: for a dark background.
  explicit WeightColours(bool dark = false);

  // The colour of a shade from -1 (the most negative) to 1, as weightShade gives it; taken
  // from a table of kSteps colours a side, so that a million cells cost a lookup each.
  QRgb at(double shade) const {
    const double place = (shade + 1) * kSteps;
    const int index = place <= 0            ? 0
                      : place >= 2 * kSteps ? 2 * kSteps
                                            : static_cast<int>(place + 0.5);
    return table_[static_cast<std::size_t>(index)];
  }
  QColor colourAt(double shade) const { return QColor::fromRgb(at(shade)); }
  bool dark() const { return dark_; }

  static constexpr int kSteps = 255;

 private:
  bool dark_;
  std::array<QRgb, 2 * kSteps + 1> table_{};
};
