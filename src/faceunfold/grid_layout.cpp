// Laying the sample grid flat.
//
//              |     |
//   upper left | up  | upper right        u   The seed cell SACB comes first. Four strips, one
//   ---------- A --- C -----------        ^   cell wide, leave it; their cells are held rigid by
//      left    |     |    right           |   a measured diagonal. In the quadrants between them
//   ---------- S --- B -----------        |   three corners of each cell are already placed, and
//   lower left |down | lower right    v --+-> two sides fix the fourth.
//              |     |

#include "faceunfold/sample_grid.h"
#include "geometry/angles.h"
#include "geometry/flat_placement.h"

namespace flenvik {
namespace {

using Step = SampleGrid::Step;

constexpr Step kUp{1, 0}, kDown{-1, 0}, kRight{0, 1}, kLeft{0, -1};
constexpr Step kS{0, 0}, kA{1, 0}, kB{0, 1}, kC{1, 1};

struct Sweep {
  Step start;   ///< From the seed.
  Step along;   ///< The way that it walks.
  Step across;  ///< To the strip's other line, or to the quadrant's next row.
};

constexpr Sweep kStrips[] = {
    {kB, kRight, kUp}, {kA, kLeft, kDown}, {kS, kDown, kRight}, {kC, kUp, kLeft}};
constexpr Sweep kQuadrants[] = {
    {kB, kRight, kDown}, {kC, kRight, kUp}, {kS, kLeft, kDown}, {kA, kLeft, kUp}};

/// Carries the direction of `uNeighbour` to +x, and the layout's +x to the +y side.
ON_Xform frameAlong(const ON_3dPoint& uNeighbour) {
  const ON_3dVector x = unitized(ON_3dVector(uNeighbour));
  const ON_3dVector z(0, 0, uNeighbour.y > 0 ? -1 : 1);
  return ON_Xform(ON_3dPoint::Origin, x, ON_CrossProduct(z, x), z).Inverse();
}

}  // namespace

void SampleGrid::flattenBasicPoints(bool symmetric, const ProgressBar& progressBar) {
  constexpr int kProgressPerSweep = 50;
  flattenSeedCell(symmetric);

  int position = 0;
  for (const Sweep& strip : kStrips) {
    progressBar.updatePosition(position += kProgressPerSweep);
    flattenSeedStrip(neighbour(seedNode, strip.start), strip.along, strip.across);
  }
  for (const Sweep& quadrant : kQuadrants) {
    progressBar.updatePosition(position += kProgressPerSweep);
    flattenQuadrant(neighbour(seedNode, quadrant.start), quadrant.along, quadrant.across);
  }
}

void SampleGrid::flattenSeedCell(bool symmetric) {
  constexpr double kRightAngle = 1.57079632679;
  const GridNodeRef a = neighbour(seedNode, kA);
  const GridNodeRef b = neighbour(seedNode, kB);

  double angle = vectorAngle(pointOf(a).point - seed().point, pointOf(b).point - seed().point);
  if (symmetric) angle = angle > 0 ? kRightAngle : -kRightAngle;

  place(seedNode, ON_3dPoint::Origin);
  place(a, ON_3dPoint(std::cos(angle), std::sin(angle), 0) * lengthBetween(seedNode, a));
  place(b, ON_3dPoint(lengthBetween(seedNode, b), 0, 0));
  completeCell(seedNode, kRight, kUp);
  flatFrame = frameAlong(pointOf(a).flat);
}

//  ...... beside --- diagonal
//           |      /    |
//  behind - current -- next
void SampleGrid::flattenSeedStrip(GridNodeRef current, Step along, Step across) {
  while (hasNeighbour(current, along)) {
    const GridNodeRef beside = neighbour(current, across);
    const GridNodeRef diagonal = neighbour(beside, along);
    const GridNodeRef next = neighbour(current, along);
    const BasicPoint& c = pointOf(current);
    const BasicPoint& d = pointOf(diagonal);
    const ON_3dPoint& a = pointOf(beside).flat;
    const ON_3dPoint& behind = pointOf(neighbour(current, -along)).flat;

    const double span = chart().segmentLength(ON_2dPoint(c.u, c.v), ON_2dPoint(d.u, d.v));
    place(diagonal,
          triangleApexFromSides(lengthBetween(beside, diagonal), a, span, c.flat, behind).farther);
    // In a long, thin cell `behind` is almost in line with the diagonal, and cannot tell its sides
    // apart. `beside` is always across it.
    place(next, triangleApexFromSides(lengthBetween(diagonal, next), d.flat,
                                      lengthBetween(current, next), c.flat, a)
                    .farther);
    current = next;
  }
}

void SampleGrid::flattenQuadrant(GridNodeRef start, Step along, Step across) {
  for (; hasNeighbour(start, across); start = neighbour(start, across)) {
    flattenQuadrantRow(start, along, across);
  }
}

void SampleGrid::flattenQuadrantRow(GridNodeRef current, Step along, Step across) {
  for (; hasNeighbour(current, along); current = neighbour(current, along)) {
    completeCell(current, along, across);
  }
}

/// Places the corner opposite `corner`, from the two between them.
void SampleGrid::completeCell(const GridNodeRef& corner, Step along, Step across) {
  const GridNodeRef beside = neighbour(corner, across);
  const GridNodeRef next = neighbour(corner, along);
  const GridNodeRef opposite = neighbour(beside, along);
  const ApexChoice apex = triangleApexFromSides(lengthBetween(beside, opposite),
                                                pointOf(beside).flat, lengthBetween(next, opposite),
                                                pointOf(next).flat, pointOf(corner).flat);
  place(opposite, apex.farther);
}

/// Of two neighbours, which have one edge between them.
double SampleGrid::lengthBetween(const GridNodeRef& a, const GridNodeRef& b) const {
  if (const auto outwards = basicPointGraph.edgeLength(a.node, b.node)) return *outwards;
  return basicPointGraph.edgeLength(b.node, a.node).value_or(0);
}

void SampleGrid::place(const GridNodeRef& ref, const ON_3dPoint& flat) {
  BasicPoint& point = basicPointGraph[ref.node];
  point.flat = flat;
  point.placed = true;
}

}  // namespace flenvik
