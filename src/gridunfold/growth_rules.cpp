/*
 * Holds the constant tables that steer how the net grows in each of four quadrants; apart from the
 * small helper that derives completion phases, it is all data. Each quadrant gets its own
 * neighbour order, completion phases, four extension passes, gap fill and two closings, which are
 * gathered into one GrowthRules entry and published in kGrowthRules. The quadrants are near mirror
 * images but not exact ones, so a change to one table can't simply be mirrored into the others.
 */
#include "gridunfold/growth_rules.h"

namespace flenvik::gridunfold {
namespace {

using enum Side;
using enum ExtensionPass::Starts;

// Derives the four phases from the quadrant's own corner names, so one pattern serves every
// orientation. In each phase `first` and `second` are the two corners beside the source, and the
// corner left over is the one opposite it.
constexpr CompletionPhases completionIn(const Quadrant& q) {
  // With `across` as the source, for example, `diagonal` and `origin` lie next to it, and `along`
  // is then stepped from `origin` if that is on the surface, else from `diagonal`, else translated
  // from `diagonal`.
  return {{{q.origin, q.across, q.along, {q.across, q.along}, q.across},
           {q.across, q.diagonal, q.origin, {q.origin, q.diagonal}, q.diagonal},
           {q.along, q.origin, q.diagonal, {q.origin, q.diagonal}, q.diagonal},
           {q.diagonal, q.across, q.along, {q.across, q.along}, q.along}}};
}

// A pass is named after the corners of its side:   1 --- 0
//                                                  |     |
//                                                  2 --- 3
// An outward walk goes straight on. An inward walk turns, and runs towards a base line.

// clang-format off
constexpr NeighbourOrder upperRight_take_neighbour_corners{kLeft,  kRight, kUpper, kLower};
// Upper and lower come last in all four orders, so where a horizontal and a vertical neighbour
// both give a corner, the vertical one's value stays.
constexpr NeighbourOrder upperLeft_take_neighbour_corners {kRight, kLeft,  kUpper, kLower};
constexpr NeighbourOrder lowerRight_take_neighbour_corners{kLeft,  kRight, kUpper, kLower};
constexpr NeighbourOrder lowerLeft_take_neighbour_corners {kRight, kLeft,  kUpper, kLower};

constexpr CompletionPhases upperRight_complete_cell = completionIn(kUpperRightQuadrant);
constexpr CompletionPhases upperLeft_complete_cell  = completionIn(kUpperLeftQuadrant);
constexpr CompletionPhases lowerRight_complete_cell = completionIn(kLowerRightQuadrant);
constexpr CompletionPhases lowerLeft_complete_cell  = completionIn(kLowerLeftQuadrant);

// Outward across: into the next row.
constexpr WalkRule upperRight_extend_side03_step{kRight};
// Across means sideways here: the next row lies to the right or left, and a row itself runs up or
// down.
constexpr WalkRule upperLeft_extend_side12_step {kLeft};
constexpr WalkRule lowerRight_extend_side03_step{kRight};
constexpr WalkRule lowerLeft_extend_side12_step {kLeft};
constexpr ExtensionPass upperRight_extend_side03{kRight, kEvery,     upperRight_extend_side03_step};
// Only the upper right quadrant starts this pass from every open side; the other three start at
// the outermost cells.
constexpr ExtensionPass upperLeft_extend_side12 {kLeft,  kOutermost, upperLeft_extend_side12_step};
constexpr ExtensionPass lowerRight_extend_side03{kRight, kOutermost, lowerRight_extend_side03_step};
constexpr ExtensionPass lowerLeft_extend_side12 {kLeft,  kOutermost, lowerLeft_extend_side12_step};

// Outward along: past the end of a row.
constexpr WalkRule upperRight_extend_side01_step{kUpper};
constexpr WalkRule upperLeft_extend_side01_step {kUpper};
constexpr WalkRule lowerRight_extend_side23_step{kLower};
constexpr WalkRule lowerLeft_extend_side23_step {kLower};
constexpr ExtensionPass upperRight_extend_side01{kUpper, kOutermost, upperRight_extend_side01_step};
constexpr ExtensionPass upperLeft_extend_side01 {kUpper, kOutermost, upperLeft_extend_side01_step};
constexpr ExtensionPass lowerRight_extend_side23{kLower, kOutermost, lowerRight_extend_side23_step};
constexpr ExtensionPass lowerLeft_extend_side23 {kLower, kOutermost, lowerLeft_extend_side23_step};

// Inward across: into the previous row, then along it.
constexpr WalkRule upperRight_extend_side12_step{kLower};
// In the upper left quadrant, which grows leftwards, the inward side is the right one (0-3); the
// walk enters the row there and then runs down towards the base line.
constexpr WalkRule upperLeft_extend_side03_step {kLower};
constexpr WalkRule lowerRight_extend_side12_step{kUpper};
constexpr WalkRule lowerLeft_extend_side03_step {kUpper};
constexpr ExtensionPass upperRight_extend_side12{kLeft,  kEvery, upperRight_extend_side12_step};
constexpr ExtensionPass upperLeft_extend_side03 {kRight, kEvery, upperLeft_extend_side03_step};
constexpr ExtensionPass lowerRight_extend_side12{kLeft,  kEvery, lowerRight_extend_side12_step};
constexpr ExtensionPass lowerLeft_extend_side03 {kRight, kEvery, lowerLeft_extend_side03_step};

// Inward along: before the start of a row, then across the rows.
constexpr WalkRule upperRight_extend_side23_step{kLeft};
constexpr WalkRule upperLeft_extend_side23_step {kRight};
constexpr WalkRule lowerRight_extend_side01_step{kLeft};
// The one walk that ends at an unfilled gap; the other fifteen keep the default of false.
constexpr WalkRule lowerLeft_extend_side01_step {.heading = kRight, .endsAtUnfilledGap = true};
constexpr ExtensionPass upperRight_extend_side23{kLower, kEvery, upperRight_extend_side23_step};
constexpr ExtensionPass upperLeft_extend_side23 {kLower, kEvery, upperLeft_extend_side23_step};
// The only pass that leaves out the row end as a starting place.
constexpr ExtensionPass lowerRight_extend_side01{kUpper, kAllButRowEnd,
                                                 lowerRight_extend_side01_step};
constexpr ExtensionPass lowerLeft_extend_side01 {kUpper, kEvery, lowerLeft_extend_side01_step};

// The two bases are the corners next to the one being filled, and in all four quadrants the lower
// of them is tried first.
constexpr GapFill upperRight_grow_lower_left_fill{{kLowerRight, kUpperLeft}};
constexpr GapFill upperLeft_grow_lower_right_fill{{kLowerLeft,  kUpperRight}};
constexpr GapFill lowerRight_grow_upper_left_fill{{kLowerLeft,  kUpperRight}};
constexpr GapFill lowerLeft_grow_upper_right_fill{{kLowerRight, kUpperLeft}};

// Each corner as {target, base}.
constexpr Closing upperRight_close_rows{
    kUpper, {{{kUpperLeft,  kLowerLeft}, {kUpperRight, kLowerRight}}}};
// The second corner is based on the first one's target, not on the corner below it, so the first
// must be placed before the second.
constexpr Closing upperLeft_close_rows{
    kUpper, {{{kUpperLeft,  kLowerLeft}, {kUpperRight, kUpperLeft}}}};
constexpr Closing lowerRight_close_rows{
    kLower, {{{kLowerLeft,  kUpperLeft}, {kLowerRight, kUpperRight}}}};
constexpr Closing lowerLeft_close_rows{
    kLower, {{{kLowerLeft,  kUpperLeft}, {kLowerRight, kUpperRight}}}};
// Closing positions goes out through the side of the outward across pass, closing rows through
// that of the outward along pass. This upper right corner is the only closing corner stepped on
// the surface; the rest are translated.
constexpr Closing upperRight_close_positions{
    kRight, {{{.target = kUpperRight, .base = kUpperLeft, .stepsOnSurface = true},
              {kLowerRight, kLowerLeft}}}};
constexpr Closing upperLeft_close_positions{
    kLeft,  {{{kUpperLeft,  kUpperRight}, {kLowerLeft,  kLowerRight}}}};
constexpr Closing lowerRight_close_positions{
    kRight, {{{kUpperRight, kUpperLeft},  {kLowerRight, kLowerLeft}}}};
constexpr Closing lowerLeft_close_positions{
    kLeft,  {{{kUpperLeft,  kUpperRight}, {kLowerLeft,  kLowerRight}}}};

// The initialisers are positional, and the four extension passes share one type: outward across,
// outward along, inward across, inward along. Swapping two of them would still compile and send
// the walks the wrong way.
constexpr GrowthRules growUpperRightQuadrant{
    kUpperRightQuadrant, OLESTR("Create the Basic Surfaces"), std::nullopt,
    upperRight_take_neighbour_corners, upperRight_complete_cell,
    upperRight_extend_side03, upperRight_extend_side01,
    upperRight_extend_side12, upperRight_extend_side23,
    upperRight_grow_lower_left_fill, upperRight_close_rows, upperRight_close_positions};

// Progress runs from 40 to 80 here and from 120 to 160 in the lower left quadrant, so the ranges
// rise in the order of growth. The other two quadrants give no range of their own.
constexpr GrowthRules growUpperLeftQuadrant{
    kUpperLeftQuadrant, OLESTR("Create the Transform Matrix"),
    GrowthProgress{40, 80, OLESTR("Create the Extended Point")},
    upperLeft_take_neighbour_corners, upperLeft_complete_cell,
    upperLeft_extend_side12, upperLeft_extend_side01,
    upperLeft_extend_side03, upperLeft_extend_side23,
    upperLeft_grow_lower_right_fill, upperLeft_close_rows, upperLeft_close_positions};

constexpr GrowthRules growLowerRightQuadrant{
    kLowerRightQuadrant, OLESTR("Create the Unfolded Points"), std::nullopt,
    lowerRight_take_neighbour_corners, lowerRight_complete_cell,
    lowerRight_extend_side03, lowerRight_extend_side23,
    lowerRight_extend_side12, lowerRight_extend_side01,
    lowerRight_grow_upper_left_fill, lowerRight_close_rows, lowerRight_close_positions};

constexpr GrowthRules growLowerLeftQuadrant{
    kLowerLeftQuadrant, OLESTR("Create the Transform Matrix"),
    GrowthProgress{120, 160, OLESTR("Create the Extended Points")},
    lowerLeft_take_neighbour_corners, lowerLeft_complete_cell,
    lowerLeft_extend_side12, lowerLeft_extend_side23,
    lowerLeft_extend_side03, lowerLeft_extend_side01,
    lowerLeft_grow_upper_right_fill, lowerLeft_close_rows, lowerLeft_close_positions};
// clang-format on

}  // namespace

// Being constinit, the array is ready before any dynamic initialisation runs, so other static
// objects may read it. The entries are copies, but each `quadrant` member still refers to the
// shared quadrant constant.
constinit const std::array<GrowthRules, 4> kGrowthRules{
    growUpperRightQuadrant, growUpperLeftQuadrant, growLowerRightQuadrant, growLowerLeftQuadrant};

}  // namespace flenvik::gridunfold
