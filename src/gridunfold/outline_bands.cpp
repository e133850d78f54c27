#include "gridunfold/outline_bands.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace flenvik::gridunfold {
namespace {

/// A few edges to a band keep both the index and the look-ups short.
constexpr int kEdgesPerBand = 2;
constexpr int kMostBands = 1024;

}  // namespace

OutlineBands::OutlineBands(const UvPolyline& polygon, double reach) {
  const int count = static_cast<int>(polygon.size());
  allEdges.resize(count);
  std::iota(allEdges.begin(), allEdges.end(), 0);
  if (count == 0) return;

  const auto [bottom, top] = std::ranges::minmax(polygon, {}, &ON_2dPoint::y);
  low = bottom.y - reach;
  const double high = top.y + reach;
  // Without a finite range every edge lies in the one band.
  const bool finite =
      std::ranges::all_of(polygon, [](const ON_2dPoint& p) { return std::isfinite(p.y); });
  if (finite && std::isfinite(low) && std::isfinite(high) && high > low) {
    bandCount = std::clamp(count / kEdgesPerBand, 1, kMostBands);
    bandHeight = (high - low) / bandCount;
  }

  // Counted first, then filled, so that the index is two flat lists.
  std::vector<std::pair<int, int>> spans(count);
  bandStarts.assign(bandCount + 1, 0);
  for (int k = 0; k < count; ++k) {
    const auto [from, to] = std::minmax(polygon[k].y, polygon[(k + 1) % count].y);
    spans[k] = {bandOf(from - reach), bandOf(to + reach)};
    for (int band = spans[k].first; band <= spans[k].second; ++band) ++bandStarts[band + 1];
  }
  std::partial_sum(bandStarts.begin(), bandStarts.end(), bandStarts.begin());
  edges.resize(bandStarts.back());
  std::vector<int> filled(bandStarts.begin(), bandStarts.end() - 1);
  for (int k = 0; k < count; ++k) {
    for (int band = spans[k].first; band <= spans[k].second; ++band) edges[filled[band]++] = k;
  }
}

int OutlineBands::bandOf(double v) const {
  if (bandCount == 1 || std::isnan(v)) return 0;
  // Rounds the same way for every v, so that v between two ends lies between their bands.
  const double band = std::floor((v - low) / bandHeight);
  return static_cast<int>(std::clamp(band, 0.0, bandCount - 1.0));
}

std::span<const int> OutlineBands::edgesNear(double v) const {
  if (std::isnan(v) || bandStarts.empty()) return allEdges;
  const int band = bandOf(v);
  return std::span(edges).subspan(bandStarts[band], bandStarts[band + 1] - bandStarts[band]);
}

}  // namespace flenvik::gridunfold
