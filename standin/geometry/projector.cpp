#include "standin/geometry/projector.h"

#include <Precision.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <limits>

namespace standin {
namespace {

constexpr int kBlockSide = 6;
constexpr int kSeedsPerSide = 7 * kBlockSide;
constexpr size_t kMostStarts = 8;
constexpr int kMostSteps = 50;

/// In millimetres. Newton's method doubles the digits, so the step after this one would be noise.
constexpr double kConvergedStep = 1e-7;

/// In millimetres: the rounding error of a distance, far from the origin.
constexpr double kDistanceNoise = 1e-10;

/// As a share of the period.
constexpr double kSeamTolerance = 1e-8;

/// The squared distance to the target, to second order. Index 0 is u and 1 is v.
struct LocalModel {
  double distance = 0;
  gp_Vec tangent[2];
  double slope[2] = {};
  double curvature[2] = {};
  double twist = 0;
};

LocalModel modelAt(const GeomAdaptor_Surface& surface, const gp_XY& uv, const gp_Pnt& target) {
  LocalModel model;
  gp_Pnt point;
  gp_Vec second[2];
  gp_Vec mixed;
  surface.D2(uv.X(), uv.Y(), point, model.tangent[0], model.tangent[1], second[0], second[1],
             mixed);
  const gp_Vec offset(target, point);
  model.distance = offset.Magnitude();

  const auto setCurvature = [&](const gp_Vec& lever) {
    for (int i = 0; i < 2; ++i) {
      model.curvature[i] = model.tangent[i].SquareMagnitude() + lever.Dot(second[i]);
    }
    model.twist = model.tangent[0].Dot(model.tangent[1]) + lever.Dot(mixed);
  };
  setCurvature(offset);
  // Beyond a centre of curvature the model has no minimum. That of the tangent plane always has.
  if (model.curvature[0] <= 0 ||
      model.curvature[0] * model.curvature[1] <= model.twist * model.twist) {
    setCurvature(gp_Vec(0, 0, 0));
  }
  for (int i = 0; i < 2; ++i) model.slope[i] = offset.Dot(model.tangent[i]);
  return model;
}

/// The step to the model's minimum. A parameter that pushes against a limit stays where it is.
gp_XY newtonStep(const LocalModel& model, const gp_XY& uv, const SurfaceDomain& domain) {
  bool movable[2];
  for (int i = 0; i < 2; ++i) {
    const Range& limits = domain[i].limits;
    const double t = uv.Coord(i + 1);
    const bool blocked = model.slope[i] > 0 ? t <= limits.low : t >= limits.high;
    movable[i] = model.curvature[i] > 0 && (domain[i].period > 0 || !blocked);
  }
  const double determinant = model.curvature[0] * model.curvature[1] - model.twist * model.twist;
  if (movable[0] && movable[1] && determinant > 0) {
    return {(model.twist * model.slope[1] - model.curvature[1] * model.slope[0]) / determinant,
            (model.twist * model.slope[0] - model.curvature[0] * model.slope[1]) / determinant};
  }
  return {movable[0] ? -model.slope[0] / model.curvature[0] : 0,
          movable[1] ? -model.slope[1] / model.curvature[1] : 0};
}

}  // namespace

bool SurfaceDirection::isFullPeriod() const {
  return period > 0 && box.length() > period * (1 - kSeamTolerance);
}

double SurfaceDirection::canonical(double t) const {
  if (period == 0) return t;
  t = box.nearestPeriod(t, period);
  const bool onSeam = std::abs(t - box.middle()) > period * (0.5 - kSeamTolerance);
  return onSeam && isFullPeriod() ? box.low : t;
}

Projector::Projector(const GeomAdaptor_Surface& surface, const SurfaceDomain& domain)
    : surface(surface), domain(domain) {
  for (int row = 0; row < kSeedsPerSide; ++row) {
    for (int column = 0; column < kSeedsPerSide; ++column) {
      const gp_XY uv = seedParameters(row, column);
      seeds.push_back(surface.Value(uv.X(), uv.Y()));
      if (row == 0 || column == 0) continue;
      reach = std::max({reach, seeds.back().Distance(seed(row - 1, column)),
                        seeds.back().Distance(seed(row, column - 1))});
    }
  }
  for (int row = 0; row < kSeedsPerSide; row += kBlockSide) {
    for (int column = 0; column < kSeedsPerSide; column += kBlockSide) {
      blocks.push_back(makeBlock(row, column));
    }
  }
}

// Seeds lie in the middles of their cells, which keeps them off poles and seams.
gp_XY Projector::seedParameters(int row, int column) const {
  return {domain[0].box.at((row + 0.5) / kSeedsPerSide),
          domain[1].box.at((column + 0.5) / kSeedsPerSide)};
}

const gp_Pnt& Projector::seed(int row, int column) const {
  return seeds[row * kSeedsPerSide + column];
}

Projector::Block Projector::makeBlock(int firstRow, int firstColumn) const {
  Block block{firstRow, firstColumn, seed(firstRow + kBlockSide / 2, firstColumn + kBlockSide / 2),
              0};
  for (int row = firstRow; row < firstRow + kBlockSide; ++row) {
    for (int column = firstColumn; column < firstColumn + kBlockSide; ++column) {
      block.radius = std::max(block.radius, block.centre.Distance(seed(row, column)));
    }
  }
  return block;
}

bool Projector::isNearestAmongNeighbours(int row, int column, const gp_Pnt& target) const {
  const double here = target.SquareDistance(seed(row, column));
  for (int i = std::max(row - 1, 0); i <= std::min(row + 1, kSeedsPerSide - 1); ++i) {
    for (int j = std::max(column - 1, 0); j <= std::min(column + 1, kSeedsPerSide - 1); ++j) {
      if (target.SquareDistance(seed(i, j)) < here) return false;
    }
  }
  return true;
}

// The nearest seed alone is not enough: on a helical face it may belong to the next turn. So take
// one seed from every hollow of the distance that could hold the foot, the nearest first.
std::vector<Projector::Start> Projector::promisingStarts(const gp_Pnt& target) const {
  double nearest = std::numeric_limits<double>::infinity();
  for (const Block& block : blocks) {
    nearest = std::min(nearest, target.SquareDistance(block.centre));
  }
  double horizon = std::sqrt(nearest) + reach;

  std::vector<Start> starts;
  for (const Block& block : blocks) {
    if (target.SquareDistance(block.centre) > Square(horizon + block.radius)) continue;
    for (int row = block.firstRow; row < block.firstRow + kBlockSide; ++row) {
      for (int column = block.firstColumn; column < block.firstColumn + kBlockSide; ++column) {
        const double squared = target.SquareDistance(seed(row, column));
        if (squared > Square(horizon) || !isNearestAmongNeighbours(row, column, target)) continue;
        starts.push_back({std::sqrt(squared), seedParameters(row, column)});
        horizon = std::min(horizon, starts.back().distance + reach);
      }
    }
  }
  std::ranges::sort(starts, {}, &Start::distance);
  if (starts.size() > kMostStarts) starts.resize(kMostStarts);
  return starts;
}

gp_XY Projector::confined(gp_XY uv) const {
  for (int i = 0; i < 2; ++i) {
    const SurfaceDirection& direction = domain[i];
    double& t = uv.ChangeCoord(i + 1);
    t = direction.period > 0 ? direction.limits.nearestPeriod(t, direction.period)
                             : direction.limits.clamp(t);
  }
  return uv;
}

std::optional<gp_XY> Projector::descend(const gp_Pnt& target, gp_XY uv) const {
  LocalModel model = modelAt(surface, uv, target);
  gp_XY step = newtonStep(model, uv, domain);
  for (int i = 0; i < kMostSteps; ++i) {
    const double stepLength =
        (step.X() * model.tangent[0] + step.Y() * model.tangent[1]).Magnitude();
    if (!std::isfinite(stepLength)) break;
    const gp_XY next = confined(uv + step);
    if (stepLength < kConvergedStep) return next;

    const LocalModel nextModel = modelAt(surface, next, target);
    if (nextModel.distance > model.distance + kDistanceNoise) {
      step /= 4;
      continue;
    }
    uv = next;
    model = nextModel;
    step = newtonStep(model, uv, domain);
  }
  return std::nullopt;
}

gp_XY Projector::footParameters(const gp_Pnt& target) const {
  std::optional<gp_XY> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const Start& start : promisingStarts(target)) {
    if (bestDistance < Precision::Confusion() || start.distance - reach > bestDistance) break;
    const std::optional<gp_XY> foot = descend(target, start.uv);
    if (!foot) continue;
    const double footDistance = target.Distance(surface.Value(foot->X(), foot->Y()));
    if (footDistance < bestDistance) {
      best = foot;
      bestDistance = footDistance;
    }
  }
  if (best) return *best;
  return ShapeAnalysis_Surface(surface.Surface()).ValueOfUV(target, Precision::Confusion()).XY();
}

}  // namespace standin
