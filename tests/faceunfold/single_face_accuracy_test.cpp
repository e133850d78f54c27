/*
 * Unfolds one face at a time through unfoldSurfaces and measures the pattern against bounds that
 * suit the kind of face. expectPattern() builds a host for a shape and its variation, unfolds the
 * face and checks the sketch. Other tests use unfold() directly where a refusal is expected, a
 * single spline or outline matters, or one host serves many faces.
 */
#include "faceunfold/unfold_command.h"
#include "support/random.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

// The values stand in the order edgeError, lengthError, areaError, deviation. Sets with three
// values leave the deviation at its default, and kAtPole names just the two that it limits.
constexpr Bounds kExact{0.05, 0.02, 0.05, 0.02};
constexpr Bounds kExactAtAnySize{0.05, 0.02, 0.05};
constexpr Bounds kFreeForm{0.05, 0.03, 0.05};
constexpr Bounds kDoublyCurved{0.05, 0.03, 0.6};
constexpr Bounds kAtPole{.lengthError = 5, .areaError = 2};

bool unfold(TestHost& host, int face = 1) {
  UnfoldOptions options = host.options(100, {face});
  // Closed before each unfolding, because one host may be used many times, as with the real parts
  // below.
  host.document.sketchManager.closeSketch();
  return unfoldSurfaces(host.app, host.selection({face}), options);
}

void expectPattern(std::string_view shape, const Variation& variation, const Bounds& bounds) {
  // A radius or span of 0 in the trace means that the variation leaves it unset, not that the
  // shape has that size.
  SCOPED_TRACE(testing::Message() << shape << ", radius " << variation.radius.value_or(0)
                                  << ", span " << variation.span.value_or(0) << ", seed "
                                  << variation.seed);
  TestHost host(shape, variation);
  ASSERT_TRUE(unfold(host));
  EXPECT_TRUE(meets(host.check(), bounds));
}

TEST(SingleFaceAccuracy, EveryKindOfFace) {
  const struct {
    const char* shape;
    Bounds bounds;
    // The default lets a row leave out the variation and take the shape as it comes.
    Variation variation = {};
  } kCases[] = {
      {"plate with hole", kExact},
      {"tube", kExact},
      {"mitred tube", kExact},
      {"tube with hole", kExact},
      {"cylinder panel", kExact},
      {"frustum", kExact},
      {"cone", kExact},
      {"cone panel", kExact},
      {"cone sector", kExact},
      {"flat conical ring", kExact},
      {"wave", kFreeForm},
      {"saddle", kFreeForm},
      {"B-spline tube", kFreeForm},
      {"sphere panel", kDoublyCurved},
      {"sphere zone", kDoublyCurved},
      {"torus panel", kDoublyCurved},
      {"elbow", kDoublyCurved},
      {"sphere cap", kAtPole},
      {"octant", kAtPole},
      {"octant", kAtPole, {.radius = 2}},
      {"tilted octant", kAtPole},
      {"polar panel", kDoublyCurved},
      {"lune", kAtPole},
      {"spearhead", {0.4, 0.25, 0.1}},

      // A rolled sheet, whose slit is 0.35 mm wide.
      {"cylinder panel", kExact, {.span = 359.9}},
      {"cone panel", kExact, {.span = 359.9}},
      {"cone sector", kExact, {.span = 359.9}},

      {"sliver", kExact},
      {"mitred tube", kExactAtAnySize, {.size = 0.5}},
      {"cone", kExactAtAnySize, {.size = 50000}},
      {"tube with hole", kExact, {.distance = 100000}},
      {"torus panel", kDoublyCurved, {.distance = 100000}},
  };
  for (const auto& c : kCases) expectPattern(c.shape, c.variation, c.bounds);
}

TEST(SingleFaceAccuracy, DevelopmentsAtRandomRadiiSpansAndRotations) {
  // 200 is listed twice, so the panels get two random spans at the one radius where the deviation
  // is checked as well.
  constexpr double kRadii[] = {2, 7, 15, 60, 200, 200, 1000};
  Random random(4);
  unsigned seed = 0;
  for (const double radius : kRadii) {
    const Bounds& bounds = radius == 200 ? kExact : kExactAtAnySize;
    for (const char* shape : {"tube", "mitred tube", "tube with hole", "frustum", "cone"}) {
      // The seed goes up with every pattern, so no two of the 56 share one. Together with the
      // fixed seed of random this makes a failure repeatable.
      expectPattern(shape, {.radius = radius, .seed = ++seed}, bounds);
    }
    for (const char* shape : {"cylinder panel", "cone panel", "cone sector"}) {
      const double span = random.between(2, 359);
      expectPattern(shape, {.radius = radius, .span = span, .seed = ++seed}, bounds);
    }
  }
}

TEST(SingleFaceAccuracy, SymmetricCapIsLaidFromItsCentre) {
  // From the middle of the host's box, halfway down to the rim, the area would be 0.2 % short.
  TestHost host("sphere cap");
  UnfoldOptions options = host.options();
  options.symmetric = true;
  ASSERT_TRUE(unfoldSurfaces(host.app, host.selection(), options));
  // The area bound is set just below the 0.2 % that a wrong starting point would cost; kAtPole,
  // with 2, would not notice it.
  EXPECT_TRUE(meets(host.check(), {.lengthError = 5, .areaError = 0.15}));
}

TEST(SingleFaceAccuracy, SeamOfElbowKeepsItsLength) {
  TestHost host("elbow");
  ASSERT_TRUE(unfold(host));
  // An arc of 15 degrees at radius 500 is about 130.9 long, and the last spline may differ from
  // that by about 0.065.
  const double outerArc = 500 * 15 * ON_PI / 180;
  EXPECT_NEAR(standin::lengthOf(host.sketch().splines.back()), outerArc, 0.0005 * outerArc);
}

TEST(SingleFaceAccuracy, HoleAcrossSeamOfBandBecomesTwoNotches) {
  const std::pair<const char*, double> kAreaBounds[] = {{"B-spline tube with hole", 0.05},
                                                        {"torus ring with hole", 2}};
  for (const auto& [shape, areaBound] : kAreaBounds) {
    TestHost host(shape);
    ASSERT_TRUE(unfold(host)) << shape;
    const PatternReport report = host.check();
    EXPECT_TRUE(meets(report, {.areaError = areaBound})) << shape;
    // A hole that the seam cuts through becomes part of the outer edge. A second outline would
    // mean that it was still drawn as a closed hole.
    EXPECT_EQ(report.outlines, 1) << shape;
  }
}

TEST(SingleFaceAccuracy, RefusesWhatHasNoFlatPattern) {
  const std::pair<const char*, Variation> kCases[] = {
      {"hemisphere", {}},
      {"sphere cap", {.span = 120}},
      {"torus ring", {}},
      {"torus", {}},
      {"perforated tube", {}},
      {"helicoid", {}},
      // From 20 to 85 degrees of latitude: its grid laid flat misses the area by 8.5 %.
      {"sphere zone", {.span = 65}},
  };
  for (const auto& [shape, variation] : kCases) {
    TestHost host(shape, variation);
    EXPECT_FALSE(unfold(host)) << shape;
    // Refusing is not enough: no partly drawn sketch may remain in the host either.
    EXPECT_EQ(host.sketchCount(), 0) << shape;
  }
}

TEST(SingleFaceAccuracy, EveryFaceOfRealParts) {
  int drawn = 0;
  std::vector<std::string> refused;
  for (const char* name : {"screw", "linkrods"}) {
    TestHost host(realPart(name));
    for (int face = 1; face <= host.part.faceCount(); ++face) {
      // A refusal does not fail the test at once. The kind is noted and compared with the expected
      // list at the end.
      if (!unfold(host, face)) {
        refused.push_back(host.part.describeFace(face).kind);
        continue;
      }
      ++drawn;
      EXPECT_TRUE(
          meets(host.check(SharedEdges::kLeftOut, {face}), {.lengthError = 1, .areaError = 1}))
          << name << " face " << face;
    }
  }
  // Both totals are fixed, so a face that is newly refused shows up here, and so does a torus that
  // is suddenly accepted.
  EXPECT_EQ(drawn, 43);
  EXPECT_EQ(refused, std::vector<std::string>(4, "torus"));
}

}  // namespace
}  // namespace flenvik::test
