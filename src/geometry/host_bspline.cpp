#include "geometry/host_bspline.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace flenvik {
namespace {

constexpr LONG kBlockLimit = 100000;
constexpr LONG kNoBlockLimit = std::numeric_limits<LONG>::max();
constexpr size_t kHeaderDoubles = sizeof(HostBSplineHeader) / sizeof(double);

/// The host is offered `spare` doubles more than it asks for.
std::unique_ptr<ON_NurbsCurve> readHostBSpline(HostCurve* curve, LONG limit, LONG spare = 0) {
  LONG size = 0;
  if (!curve || !HostWatch::answered(curve->getBSplineSize(1, 1, 1, &size))) return nullptr;
  if (size <= 0 || size > limit - spare) return nullptr;
  std::vector<double> block(size + spare);
  if (!HostWatch::answered(curve->getBSplineData(size + spare, block.data()))) return nullptr;
  return nurbsFromBlock(std::span(block).first(size));
}

}  // namespace

std::unique_ptr<ON_NurbsCurve> nurbsFromBlock(std::span<const double> block) {
  if (block.size() < kHeaderDoubles) return nullptr;
  HostBSplineHeader header{};
  std::memcpy(&header, block.data(), sizeof header);
  const bool rational = header.dimension == 4;
  if ((!rational && header.dimension != 3) || header.order < 2 || header.count < header.order) {
    return nullptr;
  }

  const size_t count = header.count;
  const size_t knotCount = count + header.order;
  const size_t bodySize = knotCount + count * header.dimension;
  if (block.size() < kHeaderDoubles + bodySize) return nullptr;
  const auto body = block.subspan(kHeaderDoubles, bodySize);
  if (!areFinite(body)) return nullptr;
  const auto knots = body.first(knotCount);
  if (!std::ranges::is_sorted(knots) || !(knots[header.order - 1] < knots[count])) return nullptr;

  std::unique_ptr<ON_NurbsCurve> curve(ON_NurbsCurve::New(3, rational, header.order, header.count));
  // openNURBS leaves out the first and the last knot.
  for (int i = 0; i + 2 < std::ssize(knots); ++i) curve->SetKnot(i, knots[i + 1]);
  const double* values = &body[knotCount];
  if (rational) {
    // A weight of 0 puts its point at infinity, and a negative one on the far side of it.
    for (size_t i = 0; i < count; ++i) {
      if (!(values[i * header.dimension + 3] > 0)) return nullptr;
    }
  }
  for (int i = 0; i < header.count; ++i, values += header.dimension) {
    curve->SetCV(i, ON_4dPoint(values[0], values[1], values[2], rational ? values[3] : 1));
  }
  return curve;
}

std::unique_ptr<ON_NurbsCurve> hostBSplineToNurbs(HostCurve& curve) {
  return readHostBSpline(&curve, kBlockLimit);
}

std::unique_ptr<ON_NurbsCurve> hostCurveToNurbsChecked(HostCurve& curve) {
  return hostBSplineToNurbs(curve);
}

std::unique_ptr<ON_NurbsCurve> edgeCurveToNurbs(HostEdge& edge) {
  return readHostBSpline(ownCurveOf(edge).get(), kBlockLimit);
}

std::unique_ptr<ON_NurbsCurve> hostCurveToNurbs(HostEdge& edge) {
  constexpr LONG kSpareDoubles = 2;
  return readHostBSpline(ownCurveOf(edge).get(), kNoBlockLimit, kSpareDoubles);
}

bool runsBetween(const ON_Curve& curve, const EndPoints& ends, double tolerance) {
  return ends.match({curve.PointAtStart(), curve.PointAtEnd()}, tolerance);
}

}  // namespace flenvik
