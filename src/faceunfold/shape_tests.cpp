#include "faceunfold/shape_tests.h"

#include <algorithm>

#include "geometry/lengths.h"

namespace flenvik {
namespace {

constexpr int kProbeSteps = 10;

/// The two families of iso-curves differ only in the parameter that they hold and in how far a
/// sample may stray from the chord, as a share of the chord, so that a face is ruled or not
/// whatever its size: a curve of constant u must be straight to 2e-5 of its length, while one of
/// constant v may bow by 0.2 %. On a curve 500 mm long these are 0.01 mm and 1 mm.
struct IsoFamily {
  bool holdsU;
  double share;
};
constexpr IsoFamily kConstantU{.holdsU = true, .share = 2e-5};
constexpr IsoFamily kConstantV{.holdsU = false, .share = 2e-3};

/// In metres: samples this near the chord are on it to the host. A curve that has shrunk to a
/// point, as the side of a face may at an apex, is straight.
constexpr double kOnChord = 1e-10;

bool isIsoCurveStraight(HostSurface& surface, const IsoFamily& family, double held, double& chord,
                        const ON_Interval& running) {
  const auto pointAtStep = [&](int k) {
    const double t = running[0] + k * running.Length() / kProbeSteps;
    return family.holdsU ? surfacePointAt(surface, held, t) : surfacePointAt(surface, t, held);
  };
  const ON_Line line(pointAtStep(0), pointAtStep(kProbeSteps));
  chord = line.Length();
  const double bound = std::max(family.share * chord, kOnChord);
  for (int k = 0; k <= kProbeSteps; ++k) {
    if (line.DistanceTo(pointAtStep(k)) > bound) return false;
  }
  return true;
}

struct FamilyTest {
  bool straight;
  double longestChord;
};

/// Stops at the first bent curve.
FamilyTest testFamily(HostSurface& surface, decltype(&isUIsoCurveStraight) isStraight,
                      const ON_Interval& across, const ON_Interval& along) {
  double longest = 0;
  for (int i = 0; i <= kProbeSteps; ++i) {
    double chord = 0;
    const double held = across[0] + i * across.Length() / kProbeSteps;
    if (!isStraight(surface, held, chord, along[0], along[1])) return {false, longest};
    longest = std::max(longest, chord);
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
  const FamilyTest constantU = testFamily(surface, isUIsoCurveStraight, box.u, box.v);
  const FamilyTest constantV = testFamily(surface, isVIsoCurveStraight, box.v, box.u);
  if (constantV.straight &&
      (!constantU.straight || constantV.longestChord > constantU.longestChord)) {
    return RuledDirection::kConstantV;
  }
  return constantU.straight ? RuledDirection::kConstantU : RuledDirection::kNone;
}

ON_3dPoint surfacePointAt(HostSurface& surface, double u, double v) {
  return pointAt(surface, ON_2dPoint(u, v));
}

bool isUIsoCurveStraight(HostSurface& surface, double u, double& chord, double vMin, double vMax) {
  return isIsoCurveStraight(surface, kConstantU, u, chord, ON_Interval(vMin, vMax));
}

bool isVIsoCurveStraight(HostSurface& surface, double v, double& chord, double uMin, double uMax) {
  return isIsoCurveStraight(surface, kConstantV, v, chord, ON_Interval(uMin, uMax));
}

bool isUIsoLineStraight(HostSurface& surface, const UvBox& box, double u, double& chord) {
  return isUIsoCurveStraight(surface, u, chord, box.v[0], box.v[1]);
}

bool isVIsoLineStraight(HostSurface& surface, const UvBox& box, double v, double& chord) {
  return isVIsoCurveStraight(surface, v, chord, box.u[0], box.u[1]);
}

}  // namespace flenvik
