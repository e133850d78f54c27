// The area of the surface that the flat grid carries inside an outline: what a pattern laid out on
// the grid should enclose, measured without the host's triangles, which for a large free-form
// face cost far more than the layout itself.

#include "faceunfold/sample_grid.h"
#include "geometry/point_in_polygon.h"

namespace flenvik {

double SampleGrid::surfaceAreaInside(std::span<const Polyline> loops) const {
  // Each cell in pieces of this many to a side: a piece of a cell of 18 degrees on a sphere misses
  // its area by less than 0.1 %, and the pieces that the outline cuts share the difference.
  constexpr int kPieces = 4;
  if (basicPointRows.empty()) return 0;
  const auto fine = [](const std::vector<double>& samples) {
    std::vector<double> values;
    for (size_t k = 0; k + 1 < samples.size(); ++k) {
      for (int piece = 0; piece < kPieces; ++piece) {
        values.push_back(samples[k] + (samples[k + 1] - samples[k]) * piece / kPieces);
      }
    }
    values.push_back(samples.back());
    return values;
  };
  const std::vector<double> us = fine(uSamples);
  const std::vector<double> vs = fine(vSamples);
  std::vector<std::vector<ON_3dPoint>> points(us.size());
  for (size_t i = 0; i < us.size(); ++i) {
    for (const double v : vs) points[i].push_back(chart().surfacePointAtUV(ON_2dPoint(us[i], v)));
  }

  double area = 0;
  for (size_t i = 0; i + 1 < us.size(); ++i) {
    for (size_t j = 0; j + 1 < vs.size(); ++j) {
      const auto centre =
          flatPointAtUV(ON_2dPoint((us[i] + us[i + 1]) / 2, (vs[j] + vs[j + 1]) / 2));
      if (!centre) continue;
      // Inside by the even-odd rule, so that a hole takes its piece away.
      bool inside = false;
      for (const Polyline& loop : loops) inside ^= pointInPolygonXY(loop, *centre);
      if (!inside) continue;
      const ON_3dVector across = points[i + 1][j + 1] - points[i][j];
      const ON_3dVector other = points[i][j + 1] - points[i + 1][j];
      area += ON_CrossProduct(across, other).Length() / 2;
    }
  }
  return area;
}

}  // namespace flenvik
