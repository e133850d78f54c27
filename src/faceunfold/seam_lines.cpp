/*
 * Finds whether a parameter box closes on itself, and draws the lines that close a boundary cut at
 * the seam by pairing the loose ends found on each side of it.
 */
#include "faceunfold/seam_lines.h"

#include <algorithm>

namespace flenvik {
namespace {

/// Of a parameter's range.
constexpr double kSameParameterShare = 1e-5;

}  // namespace

std::vector<UvPolyline> seamLines(const SeamDomain& domain, const std::vector<UvPolyline>& boundary,
                                  int steps) {
  const int closed = domain.closure == Closure::kInU ? 0 : 1;
  const int open = 1 - closed;
  const ON_Interval ranges[] = {domain.box.u, domain.box.v};

  UvPolyline ends;
  for (const UvPolyline& polyline : boundary) {
    if (!polyline.empty()) ends.insert(ends.end(), {polyline.front(), polyline.back()});
  }
  // Sorted along the seam, so that neighbouring stops pair up below.
  std::ranges::sort(ends, {}, [&](const ON_2dPoint& end) { return end[open]; });

  std::vector<UvPolyline> lines;
  for (const double side : {ranges[closed][0], ranges[closed][1]}) {
    UvPolyline stops;
    std::ranges::copy_if(ends, std::back_inserter(stops), [&](const ON_2dPoint& end) {
      return std::abs(end[closed] - side) < kSameParameterShare * ranges[closed].Length();
    });
    // Ends that do not pair up leave only the outermost two to go by.
    if (stops.size() % 2 == 1) stops = {stops.front(), stops.back()};

    // Stops at 0, 3, 5 and 10 give lines from 0 to 3 and from 5 to 10; the gap between is the
    // hole.
    for (size_t i = 1; i < stops.size(); i += 2) {
      const ON_2dVector span = stops[i] - stops[i - 1];
      if (span.Length() < kSameParameterShare * ranges[open].Length()) continue;
      UvPolyline& line = lines.emplace_back();
      for (int k = 0; k <= steps; ++k) line.push_back(stops[i - 1] + span * k / steps);
    }
  }
  return lines;
}

std::optional<Closure> closureOfBox(HostSurface& surface, const UvBox& box) {
  constexpr double kSamePoint = 1e-8;
  const auto meet = [&](const ON_2dPoint& a, const ON_2dPoint& b) {
    return pointAt(surface, a).DistanceTo(pointAt(surface, b)) < kSamePoint;
  };
  // Compares the middles of opposite sides, since a side shrunk to a point would bring corners
  // together on an open box.
  const bool inU = meet(box.at(0, 0.5), box.at(1, 0.5));
  const bool inV = meet(box.at(0.5, 0), box.at(0.5, 1));
  if (inU && inV) return std::nullopt;
  if (inU) return Closure::kInU;
  return inV ? Closure::kInV : Closure::kOpen;
}

}  // namespace flenvik
