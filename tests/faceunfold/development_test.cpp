// Boundaries that are built by hand, to put their points where the cut is most likely to go wrong.

#include "faceunfold/development.h"

#include <algorithm>

#include "faceunfold/elliptic_sections.h"
#include "faceunfold/straight_edges.h"
#include "geometry/lengths.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

// A full turn in radians, and so also the length of a rim of radius 1, about 6.2832.
constexpr double kTurn = 2 * ON_PI;

/// Radius 1 at the origin, about +z. Its frame is the model's.
AnalyticSurfaceParams unitCone(double halfAngle, double sectionRatio = 1) {
  AnalyticSurfaceParams params({ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 1), 1, halfAngle});
  params.sectionRatio = sectionRatio;
  return params;
}

Polyline arc(double radius, double z, double from, double to, double sectionRatio = 1) {
  Polyline points;
  // Both ends are included, which makes 101 points. An arc over a full turn therefore ends where
  // it began, within rounding.
  for (int i = 0; i <= 100; ++i) {
    const double t = from + (to - from) * i / 100;
    points.emplace_back(radius * std::cos(t), sectionRatio * radius * std::sin(t), z);
  }
  return points;
}

/// The length of the outline, which must be closed.
double closedLength(const std::optional<Development>& development) {
  // No expected length is 0, so a refused development fails the caller's comparison.
  if (!development) return 0;
  double length = 0;
  Polyline ends;
  for (const CurveRecordLoop& loop : development->loops) {
    for (const CurvePairRecord& record : loop) {
      length += record.mappedLength();
      ends.insert(ends.end(), {record.mappedStart(), record.mappedEnd()});
    }
  }
  // The count includes the end itself, so 2 means that it meets exactly one other end. A single
  // closed curve passes through its own start and end.
  for (const ON_3dPoint& end : ends) {
    EXPECT_EQ(std::ranges::count_if(ends, [&](auto& p) { return p.DistanceTo(end) < 1e-7; }), 2);
  }
  return length;
}

/// The first ray lies at angle 0, and the samples of a circle are 0.0628 apart.
constexpr double kNearFirstRay[] = {0,     5e-8, -5e-8, 5e-6,    -5e-6,
                                    -5e-4, 0.03, ON_PI, -0.0314, -kTurn / 100 - 5e-6};

TEST(Development, TubeWithVerticesNearTheCut) {
  // With the last value the second sample of the lower rim lies 5e-6 before the first ray; with
  // -0.0314 the ray falls about halfway between two samples.
  for (const double start : kNearFirstRay) {
    const PolylineLoops rims{{arc(1, 0, start, start + kTurn)}, {arc(1, 2, start, start - kTurn)}};
    // Two rims of 2 pi each and the cut of height 2, drawn on both sides: about 16.566. Adding up
    // the 100 chords of a round rim would fall 0.001 short, more than the tolerance allows.
    EXPECT_NEAR(closedLength(developConeOrCylinder(unitCone(0), rims)), 2 * kTurn + 4, 1e-4)
        << start;
  }
}

TEST(Development, PanelThatEndsNearTheCut) {
  for (const double end : kNearFirstRay) {
    const Polyline low = arc(1, 0, end - 2, end);
    const Polyline high = arc(1, 1, end - 2, end);
    // `high` runs the same way as `low`, so it lies against the direction of the loop. The outline
    // is 2 radians wide and 1 high: 2 + 1 + 2 + 1 = 6.
    const PolylineLoops panel{{low, {low.back(), high.back()}, high, {high.front(), low.front()}}};
    EXPECT_NEAR(closedLength(developConeOrCylinder(unitCone(0), panel)), 6, 1e-4) << end;
  }
}

TEST(Development, ConesFromSlenderToAlmostFlat) {
  for (const double degrees : {0.1, 30.0, 88.0}) {
    const double halfAngle = degrees * ON_PI / 180;
    // The empty second loop leaves the cone without another rim, so the cut runs to the apex. Its
    // length is 1 / sin(halfAngle) and it counts twice: at 30 degrees the outline measures 6.283 +
    // 4.
    const auto cone = developConeOrCylinder(unitCone(halfAngle), {{arc(1, 0, 1, 1 + kTurn)}, {}});
    EXPECT_NEAR(closedLength(cone), kTurn + 2 / std::sin(halfAngle), 0.002) << degrees;
  }
}

TEST(Development, CutKeepsClearOfAnUndercut) {
  // Around the first ray, this rim runs forwards, backwards and forwards again.
  Polyline rim;
  for (int i = 0; i <= 100; ++i) {
    const double t = kTurn * i / 100;
    // At t = pi the angle is 2 pi, which is the first ray. It changes there at the rate 1 + 1.5
    // cos(t) = -0.5, so the rim runs backwards just where a cut would otherwise be made.
    const double angle = ON_PI + t + 1.5 * std::sin(t);
    rim.emplace_back(std::cos(angle), std::sin(angle), 0.3 * std::sin(t));
  }
  EXPECT_GT(closedLength(developConeOrCylinder(unitCone(0), {{rim}, {arc(1, 2, 0, kTurn)}})), 0);
}

TEST(Development, CutBetweenTouchingRimsHasNoSides) {
  Polyline mitre = arc(1, 0, 0, kTurn);
  // The slanted rim touches the lower one at angle 0, where x = 1 gives z = 0, and rises to z = 2
  // on the far side. A cut at the touching point has no length and adds no curves to the outline.
  for (ON_3dPoint& point : mitre) point.z = 1 - point.x;
  const auto wedge = developConeOrCylinder(unitCone(0), {{mitre}, {arc(1, 0, 0, kTurn)}});
  EXPECT_GT(closedLength(wedge), 2 * kTurn);
  EXPECT_EQ(wedge.value().loops.front().size(), 1U);
}

TEST(Development, RefusesAStripThatWindsMoreThanOnce) {
  Polyline low = arc(1, 0, 0, 1.5 * kTurn);
  // The strip climbs about 0.67 in a turn and is only 0.1 high, so it never meets itself on the
  // cylinder. The refusal has to come from the winding alone.
  for (size_t i = 0; i < low.size(); ++i) low[i].z = 0.01 * static_cast<double>(i);
  Polyline high = low;
  for (ON_3dPoint& point : high) point.z += 0.1;
  EXPECT_FALSE(developConeOrCylinder(
      unitCone(0), {{low, {low.back(), high.back()}, high, {high.front(), low.front()}}}));
}

TEST(Development, EllipticSectionsKeepTheirLength) {
  const double perimeter = ellipseLength(ON_Ellipse(ON_xy_plane, 1, 0.5));
  const Polyline rim = arc(1, 0, 0, kTurn, 0.5);
  for (const double halfAngle : {0.0, 1.0}) {  // The cone opens beyond half a turn.
    const AnalyticFrame frame = buildAnalyticFrame(unitCone(halfAngle, 0.5));
    const Polyline flat = developBoundaryPolyline(frame, rim);
    EXPECT_NEAR(polylineLength(flat), perimeter, 0.002);
    if (frame.hasApex()) {
      // Sample 25 is a quarter turn on, at (0, 0.5, 0). The flat pattern has the apex at its
      // origin, so the point's distance from there must equal its distance from the apex in space.
      EXPECT_NEAR(ON_3dVector(flat[25]).Length(), std::hypot(frame.apexHeight, 0.5), 1e-4);
    }
    EXPECT_TRUE(isOnAnalyticSurface(frame, rim[10]));
    // This point would lie on a round section of radius 1, but the ellipse reaches only 0.5 along
    // y.
    EXPECT_FALSE(isOnAnalyticSurface(frame, ON_3dPoint(0, 1, 0)));
  }
  const AnalyticFrame round = buildAnalyticFrame(unitCone(0));
  EXPECT_TRUE(isOnAnalyticSurface(round, ON_3dPoint(0.6, -0.8, 0.3)));
  // Scaling moves the point to radius 1.001, so the tolerance must be tighter than a thousandth
  // here.
  EXPECT_FALSE(isOnAnalyticSurface(round, ON_3dPoint(0.6, -0.8, 0.3) * 1.001));
}

TEST(StraightEdges, FrameAimsAtTheFirstEndOffTheAxis) {
  const AnalyticFrame frame = buildAnalyticFrame(unitCone(ON_PI / 4));
  const Polyline rim = arc(1, 0, 0, ON_PI / 2);
  // A curved rim alone offers no straight edge to aim at, so there is no frame.
  EXPECT_FALSE(frameAtStraightEdge(frame, {{rim}}));
  const ON_Xform toLocal =
      frameAtStraightEdge(frame, {{rim, {ON_3dPoint(0, 0, 1), ON_3dPoint(0, 1, 0)}}}).value();
  // The edge starts on the axis, which gives no direction, so its other end at +y sets the local x
  // axis. Height 0.5 becomes -0.5, measured from the apex at z = 1.
  EXPECT_TRUE(isAt(toLocal * ON_3dPoint(0, 0.5, 0.5), ON_3dPoint(0.5, 0, -0.5)));
}

TEST(StraightEdges, LooseEdgeIsRedrawnBetweenItsCurvedNeighbours) {
  const Polyline below{ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(6, 0, 0)};
  const Polyline above{ON_3dPoint(6, 1, 0), ON_3dPoint(3, 1, 0), ON_3dPoint(0, 1, 0)};
  const Polyline left{ON_3dPoint(0, 1, 0), ON_3dPoint(0, 0, 0)};
  CurveRecordLoop loop{
      {{}, below}, {{}, {ON_3dPoint(0, 0, 0), ON_3dPoint(0, 1, 0)}}, {{}, above}, {{}, left}};
  reattachStraightEdges(loop, {{0, 3, 6}, {0, 0}, {6, 3, 0}, {0, 0}});
  EXPECT_EQ(loop[0].mappedPoints, below);
  // The edge was drawn at x = 0, but its neighbours end and start at x = 6, so it takes its ends
  // from them. `left` already meets its neighbours and stays as it was.
  EXPECT_EQ(loop[1].mappedPoints, (Polyline{ON_3dPoint(6, 0, 0), ON_3dPoint(6, 1, 0)}));
  EXPECT_EQ(loop[3].mappedPoints, left);
}

}  // namespace
}  // namespace flenvik::test
