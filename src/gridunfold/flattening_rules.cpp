/*
 * Holds the constant tables that say from which corners a cell is constructed and in which order
 * cells are visited. Solvers form pairs, pairs serve line sweeps and row cells, and the sweeps
 * make up the stages. Starts, headings and stage order depend on each other: a cell's neighbours
 * towards the base lines must be visited before it.
 */
#include "gridunfold/flattening_rules.h"

namespace flenvik::gridunfold {
namespace {

using enum Side;

// Numbered counter-clockwise, so c0 to c2 and c1 to c3 are the diagonals and other pairs share a
// side.
constexpr Corner c0 = kUpperRight;  //  c1 --- c0
constexpr Corner c1 = kUpperLeft;   //  |       |
constexpr Corner c2 = kLowerLeft;   //  |       |
constexpr Corner c3 = kLowerRight;  //  c2 --- c3

// clang-format off
constexpr CellSolver  //           neighbour  diagonal  first apex    second apex   reference
    upperRight_flatten_cornerX       {kLeft,  {c1, c3}, {c3, c1, c2}, {c0, c3, c1}, c2},
    upperRight_flatten_cornerX_retry {kLeft,  {c2, c0}, {c0, c2, c1}, {c3, c2, c0}, c2, true},
    upperRight_flatten_cornerY       {kLower, {c0, c2}, {c0, c2, c3}, {c1, c2, c0}, c2},
    upperRight_flatten_cornerY_retry {kLower, {c1, c3}, {c1, c3, c2}, {c0, c1, c3}, c2},
    upperLeft_flatten_cornerX        {kRight, {c1, c3}, {c1, c3, c0}, {c2, c1, c3}, c3},
    upperLeft_flatten_cornerX_retry  {kRight, {c2, c0}, {c2, c0, c3}, {c1, c0, c2}, c0},
    upperLeft_flatten_cornerY        {kLower, {c0, c2}, {c0, c2, c3}, {c1, c0, c2}, c3},
    upperLeft_flatten_cornerY_retry  {kLower, {c1, c3}, {c1, c3, c2}, {c0, c1, c3}, c2},
    lowerRight_flatten_cornerX       {kLeft,  {c3, c1}, {c3, c1, c2}, {c0, c3, c1}, c2},
    lowerRight_flatten_cornerX_retry {kLeft,  {c0, c2}, {c0, c2, c1}, {c3, c2, c0}, c2},
    lowerRight_flatten_cornerY       {kUpper, {c0, c2}, {c2, c0, c1}, {c3, c0, c2}, c1},
    lowerRight_flatten_cornerY_retry {kUpper, {c3, c1}, {c3, c1, c0}, {c2, c3, c1}, c1},
    lowerLeft_flatten_cornerX        {kRight, {c1, c3}, {c1, c3, c0}, {c2, c3, c1}, c3},
    lowerLeft_flatten_cornerX_retry  {kRight, {c2, c0}, {c2, c0, c3}, {c1, c0, c2}, c3},
    lowerLeft_flatten_cornerY        {kUpper, {c2, c0}, {c2, c0, c1}, {c3, c0, c2}, c0},
    lowerLeft_flatten_cornerY_retry  {kUpper, {c3, c1}, {c3, c1, c0}, {c2, c3, c1}, c1};

// Both solvers of a pair use the same neighbour but different diagonals, so the second can help
// where the first cannot be measured. In kUpperRightX the left neighbour gives c1 and c2; the
// first solver then finds c3 and from it c0, while the retry finds c0 and then c3.
constexpr SolverPair
    kUpperRightX{upperRight_flatten_cornerX, upperRight_flatten_cornerX_retry},
    kUpperRightY{upperRight_flatten_cornerY, upperRight_flatten_cornerY_retry},
    kUpperLeftX {upperLeft_flatten_cornerX,  upperLeft_flatten_cornerX_retry},
    kUpperLeftY {upperLeft_flatten_cornerY,  upperLeft_flatten_cornerY_retry},
    kLowerRightX{lowerRight_flatten_cornerX, lowerRight_flatten_cornerX_retry},
    kLowerRightY{lowerRight_flatten_cornerY, lowerRight_flatten_cornerY_retry},
    kLowerLeftX {lowerLeft_flatten_cornerX,  lowerLeft_flatten_cornerX_retry},
    kLowerLeftY {lowerLeft_flatten_cornerY,  lowerLeft_flatten_cornerY_retry};

// Headings lead away from (0, 0) and the solvers look back the opposite way, so the cell at (1, 0)
// leans on the one at (0, 0).
constexpr LineSweep  //            start     heading
    upperRight_flatten_firstRow   {{ 1,  0}, kRight, kUpperRightX},
    upperRight_flatten_firstColumn{{ 0,  1}, kUpper, kUpperRightY},
    lowerRight_flatten_firstColumn{{ 0, -1}, kLower, kLowerRightY},
    upperLeft_flatten_firstRow    {{-1,  0}, kLeft,  kUpperLeftX};

// Rows start one step off both base lines. The cell at (1, 1) thus finds (0, 1) from the first
// column and (1, 0) from the first row.
constexpr RowStart  //          start     heading next row
    upperRight_flatten_rowStart{{ 1,  1}, kRight, kUpper},
    lowerRight_flatten_rowStart{{ 1, -1}, kRight, kLower},
    upperLeft_flatten_rowStart {{-1,  1}, kLeft,  kUpper},
    lowerLeft_flatten_rowStart {{-1, -1}, kLeft,  kLower};

// The closing apex is the corner that neither neighbour shares. In the upper right, the left
// neighbour gives c1 and c2, the lower one c2 and c3, which leaves c0.
constexpr RowCell  //          closing apex  reference
    upperRight_flatten_rowCell{{c0, c1, c3}, c1, kUpperRightX, kUpperRightY},
    lowerRight_flatten_rowCell{{c3, c2, c0}, c1, kLowerRightX, kLowerRightY},
    upperLeft_flatten_rowCell {{c1, c0, c2}, c0, kUpperLeftX,  kUpperLeftY},
    lowerLeft_flatten_rowCell {{c2, c3, c1}, c0, kLowerLeftX,  kLowerLeftY};
// clang-format on

constexpr LineSweep kUpperRightLines[]{upperRight_flatten_firstRow, upperRight_flatten_firstColumn};
constexpr LineSweep kLowerRightLine[]{lowerRight_flatten_firstColumn};
constexpr LineSweep kUpperLeftLine[]{upperLeft_flatten_firstRow};
constexpr RowSweep kUpperRightRest[]{{upperRight_flatten_rowStart, upperRight_flatten_rowCell}};
constexpr RowSweep kLowerRightRest[]{{lowerRight_flatten_rowStart, lowerRight_flatten_rowCell}};
constexpr RowSweep kUpperLeftRest[]{{upperLeft_flatten_rowStart, upperLeft_flatten_rowCell}};
// Has no line sweep of its own, because its borders are the lower right's column and the upper
// left's row.
constexpr RowSweep kLowerLeftRest[]{{lowerLeft_flatten_rowStart, lowerLeft_flatten_rowCell}};

}  // namespace

// Lines precede the rows that lean on them. The lower right also needs the first row from the
// first stage, and the lower left comes last because it needs lines from two other quadrants.
constinit const std::array<FlatteningStage, 7> kFlatteningStages{{
    {OLESTR("Linpack: basic point(r 0 0)"), kUpperRightLines, {}},
    {OLESTR("Linpack: basic point(r 1 1)"), {}, kUpperRightRest},
    {OLESTR("Linpack: basic point(r1 0 0)"), kLowerRightLine, {}},
    {OLESTR("Linpack: basic point(r1 1 0)"), {}, kLowerRightRest},
    {OLESTR("Linpack: basic point(l0 0 0)"), kUpperLeftLine, {}},
    {OLESTR("Linpack: basic point(l0 0 1)"), {}, kUpperLeftRest},
    {OLESTR("Linpack: basic point(l1 0 1)"), {}, kLowerLeftRest},
}};

}  // namespace flenvik::gridunfold
