// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/weight_colours.h"

#include <algorithm>
#include <cmath>

namespace {

struct Stop {
  double at;  // 0 (the middle) .. 1 (an end)
  QRgb colour;
};

// From the middle out to each end, negative weights on the red side.
constexpr Stop kLightRed[] = {{0, 0xF7F7F7},   {0.2, 0xFDDBC7}, {0.4, 0xF4A582},
                              {0.6, 0xD6604D}, {0.8, 0xB2182B}, {1, 0x67001F}};
constexpr Stop kLightBlue[] = {{0, 0xF7F7F7},   {0.2, 0xD1E5F0}, {0.4, 0x92C5DE},
                               {0.6, 0x4393C3}, {0.8, 0x2166AC}, {1, 0x053061}};
constexpr Stop kDarkRed[] = {{0, 0x303030}, {0.35, 0x8C2A2A}, {0.7, 0xD6604D}, {1, 0xF4A582}};
constexpr Stop kDarkBlue[] = {{0, 0x303030}, {0.35, 0x24507A}, {0.7, 0x4393C3}, {1, 0x92C5DE}};

// The colour at `t` of a side's stops, mixed channel by channel in linear light so that the
// steps between the stops look even.
template <std::size_t N>
QRgb along(const Stop (&stops)[N], double t) {
  std::size_t k = 1;
  while (k + 1 < N && stops[k].at < t) ++k;
  const Stop& from = stops[k - 1];
  const Stop& to = stops[k];
  const double f = std::clamp((t - from.at) / (to.at - from.at), 0.0, 1.0);
  const auto linear = [](int channel) { return std::pow(channel / 255.0, 2.2); };
  const auto mix = [&](int a, int b) {
    const double light = linear(a) + (linear(b) - linear(a)) * f;
    return static_cast<int>(std::lround(std::pow(light, 1 / 2.2) * 255));
  };
  return qRgb(mix(qRed(from.colour), qRed(to.colour)), mix(qGreen(from.colour), qGreen(to.colour)),
              mix(qBlue(from.colour), qBlue(to.colour)));
}

}  // namespace

WeightColours::WeightColours(bool dark) : dark_(dark) {
  for (int index = 0; index <= 2 * kSteps; ++index) {
    const double shade = static_cast<double>(index - kSteps) / kSteps;
    const double t = std::fabs(shade);
    table_[static_cast<std::size_t>(index)] =
        shade < 0 ? (dark ? along(kDarkRed, t) : along(kLightRed, t))
                  : (dark ? along(kDarkBlue, t) : along(kLightBlue, t));
  }
}
