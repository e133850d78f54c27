// The flat loops are traced afresh from the curves' ends, because the records' loops are those of
// the model: a tube has two of them, but its pattern has one outline.

#include "faceunfold/material_side.h"

#include <algorithm>
#include <cmath>

#include "geometry/point_in_polygon.h"

namespace flenvik {
namespace {

using CurvePool = std::vector<const Polyline*>;

double gapTo(const Polyline& curve, const ON_3dPoint& point) {
  return std::min(curve.front().DistanceTo(point), curve.back().DistanceTo(point));
}

/// Goes on from `loop` to the nearest free end, and so on until its own start is the nearest. The
/// curves that it uses leave the pool. Sloppy vertices do no harm, as there is no tolerance.
Polyline traceLoop(Polyline loop, CurvePool& pool) {
  while (!pool.empty()) {
    const ON_3dPoint tip = loop.back();
    const auto nearest = std::ranges::min_element(
        pool, {}, [&](const Polyline* curve) { return gapTo(*curve, tip); });
    const Polyline& next = **nearest;
    if (tip.DistanceTo(loop.front()) <= gapTo(next, tip)) break;
    if (next.front().DistanceTo(tip) <= next.back().DistanceTo(tip)) {
      loop.insert(loop.end(), next.begin(), next.end());
    } else {
      loop.insert(loop.end(), next.rbegin(), next.rend());
    }
    pool.erase(nearest);
  }
  return loop;
}

double signedAreaAbout(const ON_3dPoint& pivot, Polyline loop) {
  for (ON_3dPoint& point : loop) point = ON_3dPoint(point - pivot);
  return polylineSignedAreaXY(loop);
}

}  // namespace

MaterialSide materialSideOf(const std::vector<CurveRecordLoop>& loops, const CurvePairRecord& curve,
                            const ON_3dPoint& pivot) {
  CurvePool pool;
  for (const CurveRecordLoop& loop : loops) {
    for (const CurvePairRecord& record : loop) {
      const Polyline& flat = record.workingMappedPoints;
      if (&record != &curve && !flat.empty()) pool.push_back(&flat);
    }
  }
  const double area = signedAreaAbout(pivot, traceLoop(curve.workingMappedPoints, pool));

  // Only the outline, which is the largest loop, has the material inside it.
  double largest = std::abs(area);
  while (!pool.empty()) {
    const Polyline& first = *pool.back();
    pool.pop_back();
    largest = std::max(largest, std::abs(signedAreaAbout(pivot, traceLoop(first, pool))));
  }
  const bool isHole = largest > std::abs(area);
  const bool counterClockwise = area > 0;
  const bool onLeft = counterClockwise != isHole;

  const double bulgeToRight = signedAreaAbout(pivot, curve.workingMappedPoints);
  return {.onLeft = onLeft, .bulge = onLeft ? bulgeToRight : -bulgeToRight, .area = largest};
}

bool liesLeftOfChord(const MaterialSide& piece, const MaterialSide& neighbour) {
  const double hollow = std::max(-neighbour.bulge, 0.0);
  const bool mostlyAcross = piece.bulge - hollow > piece.area / 2;
  return piece.onLeft != mostlyAcross;
}

}  // namespace flenvik
