#pragma once

#include <algorithm>
#include <cmath>

namespace standin {

/// An interval of a curve's or a surface's parameter.
struct Range {
  double low = 0;
  double high = 0;

  double length() const { return high - low; }
  double at(double fraction) const { return low + fraction * length(); }
  double middle() const { return at(0.5); }
  double clamp(double t) const { return std::clamp(t, low, high); }

  /// `t`, moved by whole periods to lie nearest the middle.
  double nearestPeriod(double t, double period) const {
    return t + period * std::round((middle() - t) / period);
  }
};

}  // namespace standin
