#include <algorithm>

#include "faceunfold/curved_boundary.h"
#include "faceunfold/globe_chart.h"
#include "faceunfold/seam_lines.h"
#include "faceunfold/surface_unfolder.h"

namespace flenvik {
namespace {

bool checkSphereBoundary(const SphereParams& sphere, const ON_3dPoint& centroid) {
  return centroid.DistanceTo(sphere.centre) >= kOffCentreShare * sphere.radius;
}

/// At a pole the lines of constant v shrink to nothing, and beyond it they run backwards.
bool reachesPole(HostSurface& surface, const UvBox& box) {
  constexpr double kLeastShare = 1e-6;
  const auto stepInU = [&](double v) {
    return pointAt(surface, box.at(0.6, v)) - pointAt(surface, box.at(0.4, v));
  };
  const ON_3dVector midway = stepInU(0.5);
  const double least = kLeastShare * midway.LengthSquared();
  return ON_DotProduct(stepInU(0), midway) <= least || ON_DotProduct(stepInU(1), midway) <= least;
}

/// Whether the face lies within the hemisphere about the chart's origin, and short of its poles.
/// `box` is that of its boundary, which the rest of the sphere has as well.
bool fitsHemisphere(HostFace& face, const GlobeChart& chart, const UvBox& box) {
  constexpr double kSlack = 1e-3;  // Radians. The tips of a lune lie on the very rim.
  const UvBox grid = widenUVBounds(box);
  if (std::max(-box.u[0], box.u[1]) > ON_PI / 2 + kSlack) return false;
  if (std::max(-grid.v[0], grid.v[1]) >= ON_PI / 2) return false;

  const ON_3dPoint nearestToBack =
      closestPointOn(face, chart.surfacePointAtUV(ON_2dPoint(ON_PI, 0))).point;
  return std::abs(chart.uvOf(nearestToBack).x) < 0.75 * ON_PI;
}

/// Whether an outer edge cuts across the box where its lines of constant u crowd towards a pole.
/// Only edges along the grid's lines keep their lengths there.
bool skirtsPole(HostSurface& surface, const UvBox& box, const SphereParams& sphere,
                const std::vector<Polyline>& outerLoop) {
  constexpr double kSmallParallel = 0.5;  // Of the radius: beyond 60 degrees of latitude.
  constexpr double kOnSideShare = 1e-3;
  const auto isSmallParallel = [&](double v) {
    const auto tangents = derivativesAt(surface, box.at(0.5, v));
    return tangents && tangents->du.Length() < kSmallParallel * sphere.radius;
  };
  const auto isInside = [](const ON_Interval& range, double t) {
    return std::abs(t - range.Mid()) < (0.5 - kOnSideShare) * range.Length();
  };
  const auto cutsAcrossBox = [&](const Polyline& edge) {
    if (edge.empty()) return false;
    const ON_2dPoint uv = reverseEvaluate(surface, edge[edge.size() / 2]).uv;
    return isInside(box.u, uv.x) && isInside(box.v, uv.y);
  };
  return (isSmallParallel(0) || isSmallParallel(1)) &&
         std::ranges::any_of(outerLoop, cutsAcrossBox);
}

}  // namespace

bool SurfaceUnfolder::unfoldSphere() {
  const SphereParams sphere = sphereParamsOf(*surface);
  const auto centroid = boundaryCentroid(loopPolylines);
  if (!centroid || !checkSphereBoundary(sphere, *centroid)) return false;

  const bool closed = closureOfBox(*surface, uvBounds) != Closure::kOpen;
  const bool isZone = closed && outerLoopIndices.size() == 2;
  const bool atPole = reachesPole(*surface, widenUVBounds(uvBounds));
  if (isZone && !atPole) return unfoldBand(Closure::kInU);

  // A pole or the seam of the host's parameters would tear the face apart, and a pole close by
  // distorts it. On a sphere, both can simply be put elsewhere.
  const bool torn = closed || atPole;
  const bool wantsGlobe =
      torn || skirtsPole(*surface, uvBounds, sphere, loopPolylines[outerLoopIndex]);
  closedDirection = Closure::kOpen;
  const bool onGlobe = wantsGlobe && layOutGlobeGrid(sphere, *centroid);
  if (!onGlobe && (torn || !layOutGrid(widenUVBounds(uvBounds)))) return false;

  for (const auto& loop : loopPolylines) {
    for (const Polyline& polyline : loop) mapToFlat(polyline);
  }
  return true;
}

bool SurfaceUnfolder::layOutGlobeGrid(const SphereParams& sphere, const ON_3dPoint& centroid) {
  // Around a pole, the middle of the host's box is far from the middle of the face.
  UnfoldOptions seeded = options;
  if (seedsAtMiddle()) {
    seeded.referencePoint = sphere.centre + sphere.radius * unitized(centroid - sphere.centre);
  }
  auto chart = std::make_unique<GlobeChart>(sphere, centroid, loopPolylines, seeded.referencePoint);
  const UvBox box = chart->boxOf(loopPolylines);
  if (!fitsHemisphere(*face, *chart, box)) return false;

  sampleGrid = std::make_unique<SampleGrid>(std::move(chart), widenUVBounds(box));
  // The least bend is a share of the grid's extent, so the arcs of a fillet's small ball corner
  // do not pass for straight.
  return sampleGrid->calculateBasicPoints(seeded, bendShare, progressBar);
}

}  // namespace flenvik
