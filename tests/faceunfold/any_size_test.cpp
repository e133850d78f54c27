// A part drawn at a twentieth or at twenty times its size gives the same pattern, scaled, or the
// same refusal.

#include <gtest/gtest.h>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "faceunfold/ruled_command.h"
#include "faceunfold/unfold_command.h"
#include "support/message_boxes.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

/// At a fiftieth, the halves of the saddle bow by less than a millimetre.
constexpr double kScales[] = {0.02, 0.05, 1, 20};

/// How far a point may lie from its twin at size 1, scaled, as a share of the pattern's size. Far
/// above the rounding, and far below any difference that a bound in model units makes.
constexpr double kSameShare = 1e-9;

constexpr Bounds kDeveloped{.edgeError = 0.05, .lengthError = 0.02, .areaError = 0.05};
constexpr Bounds kDoublyCurved{.edgeError = 0.05, .lengthError = 0.03, .areaError = 0.6};

enum class Command { kUnfold, kRuled };

struct Outcome {
  bool drawn = false;
  std::vector<standin::Polyline> splines;
};

double diagonalOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape, box);
  return std::sqrt(box.SquareExtent());
}

/// A pick as the page makes it, on the shape scaled about its own seeded placement.
Outcome pickAt(const char* shape, double scale, Command command, const Bounds& sound) {
  const double size = diagonalOf(*TestHost(shape).shape);
  TestHost host(shape, {.seed = 5, .size = scale * size});
  UnfoldOptions options = host.options();
  Outcome outcome;
  outcome.drawn = command == Command::kUnfold
                      ? unfoldSurfaces(host.app, host.selection({1}), options)
                      : checkRuledAndUnfold(host.app, host.faces(), options);
  takeMessageBoxes();
  if (!outcome.drawn) return outcome;

  outcome.splines = host.sketch().splines;
  Bounds bounds = sound;
  bounds.closureGap *= scale;
  const bool ruled = command == Command::kRuled;
  EXPECT_TRUE(meets(host.check(ruled ? SharedEdges::kDrawnTwice : SharedEdges::kLeftOut,
                               ruled ? FaceNumbers{} : FaceNumbers{1}),
                    bounds));
  return outcome;
}

ON_3dPoint asPoint(const standin::Point& p) { return ON_3dPoint(p.x, p.y, p.z); }

double diagonalOf(const std::vector<standin::Polyline>& splines) {
  ON_BoundingBox box;
  for (const auto& spline : splines) {
    for (const auto& point : spline) box.Set(asPoint(point), true);
  }
  return box.Diagonal().Length();
}

/// The farthest that a point lies from its twin in `unit`, scaled; infinite when the splines or
/// their points differ in number.
double farthestFromScaled(const Outcome& scaled, const Outcome& unit, double scale) {
  if (scaled.splines.size() != unit.splines.size()) return kUnbounded;
  double farthest = 0;
  for (size_t i = 0; i < scaled.splines.size(); ++i) {
    const auto& points = scaled.splines[i];
    const auto& twins = unit.splines[i];
    if (points.size() != twins.size()) return kUnbounded;
    for (size_t k = 0; k < points.size(); ++k) {
      farthest = std::max(farthest, asPoint(points[k]).DistanceTo(asPoint(twins[k]) * scale));
    }
  }
  return farthest;
}

TEST(AnySize, SamePatternScaledOrSameRefusal) {
  const struct {
    const char* shape;
    Command command;
    bool drawn;
    Bounds sound = kDeveloped;
  } kCases[] = {
      {"tube with tab", Command::kRuled, true},    // A cylinder and a plate along a ruling.
      {"trough with end", Command::kRuled, true},  // A half disc against the rim's arc.
      {"flat conical ring", Command::kUnfold, true},
      {"torus panel", Command::kUnfold, true, kDoublyCurved},
      {"wave in two", Command::kRuled, true},     // Two equal halves, on the (u, v) grid.
      {"saddle in two", Command::kRuled, false},  // Curved both ways, so not ruled.
  };
  for (const auto& c : kCases) {
    const Outcome unit = pickAt(c.shape, 1, c.command, c.sound);
    for (const double scale : kScales) {
      SCOPED_TRACE(testing::Message() << c.shape << " at " << scale);
      const Outcome scaled = scale == 1 ? unit : pickAt(c.shape, scale, c.command, c.sound);
      ASSERT_EQ(scaled.drawn, c.drawn);
      if (!c.drawn) continue;
      EXPECT_LT(farthestFromScaled(scaled, unit, scale),
                kSameShare * scale * diagonalOf(unit.splines));
    }
  }
}

}  // namespace
}  // namespace flenvik::test
