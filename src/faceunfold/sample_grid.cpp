/*
 * Builds a grid of surface samples, measures the steps between neighbours, and maps points to the
 * plane through the cells of the laid-out grid. Sampling comes first and picks the seed; measuring
 * then walks away from the seed, which gives the graph's edges their direction, and only then can
 * the layout run. Lookups find the cell around a (u, v) and blend its four flat corners, so they
 * give nothing until those corners are placed.
 */
#include "faceunfold/sample_grid.h"

#include <algorithm>

namespace flenvik {
namespace {

std::vector<double> equalSteps(const ON_Interval& range, int steps) {
  const double step = range.Length() / steps;
  std::vector<double> values;
  for (int i = 0; i <= steps; ++i) values.push_back(range[0] + i * step);
  return values;
}

/// The span between two samples that holds a value. A sample belongs to the span that it ends.
struct SpanPosition {
  int index;
  double fraction;
};

SpanPosition locate(const std::vector<double>& samples, double value) {
  // Leaving out the first and last sample keeps the result on a real span for values outside the
  // range. With samples 0, 2.5, 5, 7.5 and 10, the value 6 gives index 2 and fraction 0.4, 5 gives
  // index 1 and fraction 1, and 12 gives index 3 with its fraction clamped to 1.
  const auto upper = std::lower_bound(samples.begin() + 1, samples.end() - 1, value);
  const auto lower = upper - 1;
  const double fraction = *upper > *lower ? (value - *lower) / (*upper - *lower) : 0;
  return {static_cast<int>(lower - samples.begin()), std::clamp(fraction, 0.0, 1.0)};
}

}  // namespace

bool SampleGrid::calculateBasicPoints(const UnfoldOptions& options, double bendShare,
                                      const ProgressBar& progressBar) {
  progressBar.updateTitle(OLESTR("Calculate the Basic Points"));
  // measureOutwards needs three samples on every grid line.
  if (options.gridU < 2 || options.gridV < 2) return false;
  sampleBasicPoints(options);
  // The extent comes from the sampled points, so this cannot move above the sampling.
  if (!measureGridEdgeLengths(bendShare * extent())) return false;
  flattenBasicPoints(options.symmetric, progressBar);
  return true;
}

void SampleGrid::sampleBasicPoints(const UnfoldOptions& options) {
  uSamples = equalSteps(box.u, options.gridU);
  vSamples = equalSteps(box.v, options.gridV);
  basicPointGraph.reserve(uSamples.size() * vSamples.size());

  int seedRow = options.gridU / 2;
  int seedColumn = options.gridV / 2;
  double nearest = kFarAway;
  for (int i = 0; i <= options.gridU; ++i) {
    auto& row = basicPointRows.emplace_back();
    for (int j = 0; j <= options.gridV; ++j) {
      BasicPoint sample{.i = i, .j = j, .u = uSamples[i], .v = vSamples[j]};
      sample.point = chart().surfacePointAtUV(ON_2dPoint(sample.u, sample.v));
      row.push_back({basicPointGraph.addNode(sample), i, j});

      const double distance = sample.point.DistanceTo(options.referencePoint);
      // On a tie the first sample wins. The middle of the grid stays the seed if no sample is
      // nearer than `kFarAway`.
      if (distance < nearest) {
        nearest = distance;
        seedRow = i;
        seedColumn = j;
      }
    }
  }
  // The seed's cell needs a next row and column: with 10 divisions, a nearest row of 10 becomes 9.
  seedNode =
      basicPointRows[std::min(seedRow, lastRow() - 1)][std::min(seedColumn, lastColumn() - 1)];
}

double SampleGrid::extent() const {
  // Bounds the points in space; it hides the member `box`, which holds parameters.
  ON_BoundingBox box;
  for (const auto& row : basicPointRows) {
    for (const GridNodeRef& ref : row) box.Set(pointOf(ref).point, true);
  }
  return box.IsValid() ? box.Diagonal().Length() : 0;
}

bool SampleGrid::measureGridEdgeLengths(double tolerance) {
  const auto measureLine = [&](const GridNodeRef& from, Step step) {
    return measureOutwards(from, -step, tolerance) && measureOutwards(from, step, tolerance);
  };
  // Every row is measured outwards from the seed's column, then every column from the seed's row,
  // so each edge is measured once. The first length that cannot be had ends it all.
  for (const auto& row : basicPointRows) {
    if (!measureLine(row[seedNode.j], {0, 1})) return false;
  }
  return std::ranges::all_of(basicPointRows[seedNode.i], [&](const GridNodeRef& from) {
    return measureLine(from, {1, 0});
  });
}

/// Each length is that of an arc through the next sample as well; at the border, the one before.
bool SampleGrid::measureOutwards(GridNodeRef from, Step step, double tolerance) {
  while (hasNeighbour(from, step)) {
    const GridNodeRef to = neighbour(from, step);
    const ON_3dPoint& a = pointOf(from).point;
    const ON_3dPoint& b = pointOf(to).point;
    // At the border the arc is taken backwards, through the sample before `from`. With the seed in
    // column 1, the step to column 0 uses column 2, which exists because a line has at least three
    // samples.
    const auto length = hasNeighbour(to, step)
                            ? arcStepLength(a, b, pointOf(neighbour(to, step)).point, tolerance)
                            : arcStepLength(b, a, pointOf(neighbour(from, -step)).point, tolerance);
    if (!length) return false;
    basicPointGraph.addEdge(from.node, to.node, *length);
    from = to;
  }
  return true;
}

bool SampleGrid::hasNeighbour(const GridNodeRef& from, Step step) const {
  const int row = from.i + step.rows;
  const int column = from.j + step.columns;
  return row >= 0 && row <= lastRow() && column >= 0 && column <= lastColumn();
}

SampleGrid::GridNodeRef SampleGrid::neighbour(const GridNodeRef& from, Step step) const {
  return basicPointRows[from.i + step.rows][from.j + step.columns];
}

std::optional<ON_3dPoint> SampleGrid::flatPointAtUV(const ON_2dPoint& uv) const {
  if (basicPointRows.empty()) return std::nullopt;
  const auto [i, s] = locate(uSamples, uv.x);
  const auto [j, t] = locate(vSamples, uv.y);
  // The weights add up to 1: s = 0.25 and t = 0.5 give 0.375, 0.125, 0.375 and 0.125.
  const std::pair<const BasicPoint&, double> weightedCorners[] = {{at(i, j), (1 - s) * (1 - t)},
                                                                  {at(i + 1, j), s * (1 - t)},
                                                                  {at(i, j + 1), (1 - s) * t},
                                                                  {at(i + 1, j + 1), s * t}};
  ON_3dPoint flat(0, 0, 0);
  for (const auto& [corner, weight] : weightedCorners) {
    // A corner that is not placed voids the result even if its weight is 0.
    if (!corner.placed) return std::nullopt;
    flat += corner.flat * weight;
  }
  return flat;
}

Polyline SampleGrid::mapUVPolylineThroughGrid(const UvPolyline& polyline) const {
  Polyline image;
  for (const ON_2dPoint& uv : polyline) {
    const auto flat = flatPointAtUV(uv);
    // Stopping rather than skipping keeps image point k the image of polyline point k; the image
    // may be shorter.
    if (!flat) break;
    image.push_back(*flat);
  }
  return image;
}

Polyline SampleGrid::mapPolylineThroughGrid(const Polyline& polyline) const {
  return mapUVPolylineThroughGrid(chart().uvPolylineOf(polyline));
}

}  // namespace flenvik
