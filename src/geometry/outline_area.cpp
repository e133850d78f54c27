/*
 * Chains curves into closed loops, measures each from its x and y alone, and compares the enclosed
 * area with an expected one. `outlineKeepsAreaOf` takes that area from the faces' triangles and
 * leaves the rest to `outlineKeepsArea`.
 */
#include "geometry/outline_area.h"

#include <algorithm>
#include <cmath>

#include "geometry/host_tessellation.h"
#include "geometry/outline_check.h"

namespace flenvik {

std::vector<Polyline> joinIntoLoops(const std::vector<const Polyline*>& curves) {
  std::vector<const Polyline*> images;
  for (const Polyline* curve : curves) {
    if (curve->size() >= 2) images.push_back(curve);
  }
  const double tolerance = outlineTolerance(extentOf(images));
  const auto meets = [&](const ON_3dPoint& a, const ON_3dPoint& b) {
    return a.DistanceTo(b) <= tolerance;
  };
  std::vector<bool> used(images.size());
  std::vector<Polyline> closed;
  for (size_t first = 0; first < images.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    Polyline chain = *images[first];
    // A curve that is closed by itself skips this loop. Each pass uses up one curve, so the search
    // ends.
    while (!meets(chain.front(), chain.back())) {
      size_t next = 0;
      while (next < images.size() && (used[next] || !(meets(images[next]->front(), chain.back()) ||
                                                      meets(images[next]->back(), chain.back())))) {
        ++next;
      }
      // One chain that cannot go on discards the loops already closed: the result is all or
      // nothing.
      if (next == images.size()) return {};
      used[next] = true;
      if (meets(images[next]->front(), chain.back())) {
        // The first point is left out because it repeats the chain's end within the tolerance.
        chain.insert(chain.end(), images[next]->begin() + 1, images[next]->end());
      } else {
        chain.insert(chain.end(), images[next]->rbegin() + 1, images[next]->rend());
      }
    }
    closed.push_back(std::move(chain));
  }
  return closed;
}

double areaInPlane(const Polyline& loop) {
  double doubled = 0;
  // No closing side is added, so the last point has to repeat the first. The unit square, given as
  // five points, sums to 2 and yields 1.
  for (size_t i = 0; i + 1 < loop.size(); ++i) {
    doubled += loop[i].x * loop[i + 1].y - loop[i + 1].x * loop[i].y;
  }
  return std::abs(doubled) / 2;
}

bool outlineKeepsArea(std::span<const Polyline> outline, double area) {
  std::vector<const Polyline*> curves;
  for (const Polyline& curve : outline) curves.push_back(&curve);
  const std::vector<Polyline> loops = joinIntoLoops(curves);
  if (loops.empty()) return true;
  // Every other loop is a hole in the largest, or the last check refuses the pattern.
  double largest = 0;
  double all = 0;
  for (const Polyline& loop : loops) {
    const double area = areaInPlane(loop);
    largest = std::max(largest, area);
    all += area;
  }
  // Loops of 100, 10 and 5 give 200 - 115 = 85, the largest less the others; an expected area of
  // 85 accepts 80.75 to 89.25.
  const double enclosed = 2 * largest - all;
  return area > 0 && std::abs(enclosed - area) <= kMostAreaChange * area;
}

bool outlineKeepsAreaOf(std::span<const Polyline> outline, std::span<HostFace* const> faces) {
  double facesArea = 0;
  for (HostFace* face : faces) facesArea += areaOf(hostTrianglesOf(*face));
  return outlineKeepsArea(outline, facesArea);
}

}  // namespace flenvik
