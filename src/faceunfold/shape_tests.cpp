#include "faceunfold/shape_tests.h"

#include <algorithm>

#include "geometry/lengths.h"

namespace flenvik {
namespace {

constexpr int kProbeSteps = 10;

IsoLineTest testIsoLine(HostSurface& surface, const ON_2dPoint& from, const ON_2dPoint& to,
                        double tolerance) {
  const ON_Line chord(pointAt(surface, from), pointAt(surface, to));
  for (int i = 0; i <= kProbeSteps; ++i) {
    const ON_3dPoint point = pointAt(surface, from + (to - from) * i / kProbeSteps);
    if (chord.DistanceTo(point) > tolerance) return {false, chord.Length()};
  }
  return {true, chord.Length()};
}

/// Whether the whole family is straight, and if so its longest chord.
IsoLineTest testFamily(HostSurface& surface, const ON_Interval& across, const ON_Interval& along,
                       decltype(&isUIsoLineStraight) testLine) {
  double longest = 0;
  for (int i = 0; i <= kProbeSteps; ++i) {
    const IsoLineTest line =
        testLine(surface, across[0] + i * across.Length() / kProbeSteps, along);
    if (!line.straight) return line;
    longest = std::max(longest, line.chord);
  }
  return {true, longest};
}

/// Whether one of two opposite sides is next to nothing beside the other, or beside the line
/// midway between them.
bool hasVanishingSide(double side, double opposite, double midway) {
  constexpr double kLeastShare = 0.025;
  return std::min(side, opposite) < kLeastShare * std::max({side, opposite, midway});
}

}  // namespace

bool isNearlyDegenerate(HostSurface& surface, const UvBox& box) {
  constexpr double kSkewLimit = 0.96;
  const auto alongU = [&](double v) {
    return surfaceSegmentLength(surface, box.at(0, v), box.at(1, v));
  };
  const auto alongV = [&](double u) {
    return surfaceSegmentLength(surface, box.at(u, 0), box.at(u, 1));
  };
  if (hasVanishingSide(alongU(0), alongU(1), alongU(0.5))) return true;
  if (hasVanishingSide(alongV(0), alongV(1), alongV(0.5))) return true;

  const ON_2dPoint corners[] = {box.at(0, 0), box.at(0, 1), box.at(1, 0), box.at(1, 1)};
  return std::ranges::any_of(corners, [&](const ON_2dPoint& corner) {
    return hasSkewedCorner(surface, corner, kSkewLimit);
  });
}

bool hasSkewedCorner(HostSurface& surface, const ON_2dPoint& uv, double limit) {
  const auto tangents = derivativesAt(surface, uv);
  if (!tangents) return true;
  return std::abs(ON_DotProduct(unitized(tangents->du), unitized(tangents->dv))) > limit;
}

RuledDirection detectRuledDirection(HostSurface& surface, const UvBox& box) {
  const IsoLineTest constantU = testFamily(surface, box.u, box.v, isUIsoLineStraight);
  const IsoLineTest constantV = testFamily(surface, box.v, box.u, isVIsoLineStraight);
  if (constantV.straight && (!constantU.straight || constantV.chord > constantU.chord)) {
    return RuledDirection::kConstantV;
  }
  return constantU.straight ? RuledDirection::kConstantU : RuledDirection::kNone;
}

IsoLineTest isUIsoLineStraight(HostSurface& surface, double u, const ON_Interval& vRange) {
  constexpr double kTolerance = 1e-5;
  return testIsoLine(surface, ON_2dPoint(u, vRange[0]), ON_2dPoint(u, vRange[1]), kTolerance);
}

IsoLineTest isVIsoLineStraight(HostSurface& surface, double v, const ON_Interval& uRange) {
  constexpr double kTolerance = 0.001;
  return testIsoLine(surface, ON_2dPoint(uRange[0], v), ON_2dPoint(uRange[1], v), kTolerance);
}

}  // namespace flenvik
