// A part drawn at a twentieth or at twenty times its size gives the same pattern, scaled, or the
// same refusal.

#include "gridunfold/grid_command.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

struct Row {
  const char* label;
  const char* shape;
  Variation variation;  ///< At size 1.
  int steps;
  unsigned pickSeed = 0;  ///< Of a random pick and direction; 0 for the middle of the first face.
  double edgeError = 1;   ///< Per cent. The length and the area keep within 1 %.
};

constexpr double kSizes[] = {1.0 / 20, 20};

/// What rounding changes in a pattern that merely scales, in per cent of its lengths and area, and
/// of its extent; a pattern that a bound in millimetres let pass is off by a per cent or more. (At
/// a right-angled crease at step 500, where the last digits decide which side a corner takes, a
/// scale that is not a power of two may change the pattern: the table keeps clear of that.)
constexpr double kSameErrors = 0.05;
constexpr double kSameShare = 2e-3;

struct Drawing {
  bool drawn = false;
  size_t splines = 0;
  PatternReport report;
  double extent = 0;  ///< The pattern's diagonal.
};

Drawing draw(const Row& row, double scale) {
  SCOPED_TRACE(testing::Message() << "at " << scale << " times");
  Variation variation = row.variation;
  variation.scale = scale;
  TestHost host(row.shape, variation);
  UnfoldOptions options =
      row.pickSeed > 0 ? host.randomOptions(row.pickSeed, row.steps) : host.options(row.steps);
  options.applyPlacement = false;
  if (!unfoldFacesOnGrid(host.app, host.selection(), options)) {
    EXPECT_EQ(host.sketchCount(), 0);
    return {};
  }
  const PatternReport report = host.check();
  EXPECT_TRUE(meets(report, {row.edgeError, 1, 1}));
  const standin::Extent extent = standin::extentOf(host.sketch());
  return {true, host.sketch().splines.size(), report, standin::distance(extent.low, extent.high)};
}

/// Measured by the same judge, after scaling the first.
testing::AssertionResult isScaled(const Drawing& original, double scale, const Drawing& drawn) {
  const PatternReport& a = original.report;
  const PatternReport& b = drawn.report;
  if (drawn.splines != original.splines) {
    return testing::AssertionFailure() << drawn.splines << " splines, not " << original.splines;
  }
  for (const auto& [name, first, second] : {std::tuple("edge", a.edgeError, b.edgeError),
                                            {"length", a.lengthError, b.lengthError},
                                            {"area", a.areaError, b.areaError}}) {
    if (!(std::abs(first - second) <= kSameErrors)) {
      return testing::AssertionFailure() << name << " error " << second << " %, not " << first;
    }
  }
  if (!(std::abs(drawn.extent - scale * original.extent) <= kSameShare * drawn.extent) ||
      !(std::abs(b.deviation.value_or(kUnbounded) - scale * a.deviation.value_or(kUnbounded)) <=
        kSameShare * drawn.extent)) {
    return testing::AssertionFailure() << "extent " << drawn.extent << " mm, deviation "
                                       << b.deviation.value_or(kUnbounded) << " mm";
  }
  return testing::AssertionSuccess();
}

class GridAtAnySize : public testing::TestWithParam<Row> {};

TEST_P(GridAtAnySize, DrawsThePatternScaledOrRefusesAtEverySize) {
  const Drawing original = draw(GetParam(), 1);
  for (const double scale : kSizes) {
    SCOPED_TRACE(testing::Message() << "at " << scale << " times");
    const Drawing drawn = draw(GetParam(), scale);
    ASSERT_EQ(drawn.drawn, original.drawn);
    if (drawn.drawn) {
      EXPECT_TRUE(isScaled(original, scale, drawn));
    }
  }
}

// Before, each was drawn or refused by its size: a floor in millimetres let the smaller draw a
// wrong pattern, or a tolerance in millimetres left it no step.
const Row kRows[] = {
    {"plates at a right angle", "plates at a right angle", {}, 100},
    // At 2 to 8 mm across, drawn with an edge 1.3 % off; refused from 15 mm.
    {"small plates at a right angle, step 10", "plates at a right angle", {.size = 5}, 10, 1},
    // At 4.6 mm across, drawn with an edge 36 % off; refused at full size.
    {"strip at a right angle, step 10", "strip at a right angle", {}, 10},
    // The strip's short end, 2 % of the part, comes out 1.2 % long at every size.
    {"strip at a right angle, step 500", "strip at a right angle", {}, 500, 0, 1.3},
    // At 8.3 mm across, drawn with an arc 4.7 % long; refused at full size.
    {"cone panel in two, step 10", "cone panel in two", {.seed = 1}, 10, 1},
    // At 2 to 8 mm across, drawn with an edge 2.9 % off; refused from 15 mm.
    {"small bent sheet, step 30", "bent sheet", {.size = 5}, 30, 1},
    // At 6 mm across, the tolerance was longer than a step: no pattern.
    {"small plates, step 300", "two plates", {.size = 6}, 300},
};

std::string nameOf(const testing::TestParamInfo<Row>& info) {
  std::string name = info.param.label;
  std::erase(name, ',');
  std::ranges::replace(name, ' ', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(, GridAtAnySize, testing::ValuesIn(kRows), nameOf);

}  // namespace
}  // namespace flenvik::test
