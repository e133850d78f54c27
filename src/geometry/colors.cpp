#include "geometry/colors.h"

#include <algorithm>

namespace flenvik {
namespace {

constexpr double kFullChannel = 255;
constexpr int kSextants = 6;

int toChannel(double share) { return static_cast<int>(std::floor(kFullChannel * share + 0.5)); }

}  // namespace

ON_Color hsvToRgb(double hue, double saturation, double value) {
  constexpr unsigned int kTopByte = 0xFF000000;
  const int high = toChannel(value);
  if (value == 0 || saturation == 0) {
    return {kTopByte | static_cast<unsigned int>(ON_Color(high, high, high))};
  }

  const double sextant = std::floor(kSextants * hue);
  const double within = kSextants * hue - sextant;
  const int low = toChannel(value * (1 - saturation));
  const int falling = toChannel(value * (1 - saturation * within));
  const int rising = toChannel(value * (1 - saturation * (1 - within)));
  switch (static_cast<int>(sextant) % kSextants) {
    case 0: return {high, rising, low};
    case 1: return {falling, high, low};
    case 2: return {low, high, rising};
    case 3: return {low, falling, high};
    case 4: return {rising, low, high};
    default: return {high, low, falling};
  }
}

std::optional<ON_3dPoint> rgbToHsv(int red, int green, int blue) {
  const auto [low, high] = std::minmax({red, green, blue});
  if (high <= 0) return std::nullopt;

  const double spread = high - low;
  double sextant = 0;
  if (spread > 0) {
    if (red == high) {
      sextant = (green - blue) / spread;
    } else if (green == high) {
      sextant = 2 + (blue - red) / spread;
    } else {
      sextant = 4 + (red - green) / spread;
    }
  }
  const double hue = sextant / kSextants;
  return ON_3dPoint(hue < 0 ? hue + 1 : hue, spread / high, high / kFullChannel);
}

}  // namespace flenvik
