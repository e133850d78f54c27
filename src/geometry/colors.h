#pragma once

#include <optional>

#include "geometry/points.h"

namespace flenvik {

/// Each argument runs from 0 to 1. Black and grey come with 255 in the top byte, colours with 0.
ON_Color hsvToRgb(double hue, double saturation, double value);

/// Channels from 0 to 255 into (hue, saturation, value). Nothing for black.
std::optional<ON_3dPoint> rgbToHsv(int red, int green, int blue);

}  // namespace flenvik
