#include "geometry/kernel/polygon3.h"

#include <algorithm>

#include "geometry/kernel/constants.h"

namespace flenvik {
namespace {

/// Relative to the largest of its terms, a sum below this is rounding alone.
constexpr double kCancelled = 1e-12;

/// False when the neighbours coincide: the tip of a spike is a corner.
bool isStraight(const Vec3& before, const Vec3& point, const Vec3& after, double sine) {
  const double reach = std::min(point.distanceTo(before), point.distanceTo(after));
  return Segment3(before, after).distanceToLine(point) <= reach * sine;
}

/// The indices of the true corners among three points or more.
std::vector<size_t> cornersOf(const Vec3List& points, double angle, double tolerance) {
  const auto after = [&](size_t index) { return (index + 1) % points.size(); };
  const double sine = std::sin(angle);

  std::vector<size_t> corners;
  for (size_t corner = 0;;) {
    size_t next = after(corner);
    const auto hasComeRound = [&] { return after(next) == corner; };
    while (!hasComeRound() && points[next].isNear(points[corner], tolerance)) next = after(next);
    if (hasComeRound()) break;
    while (isStraight(points[corner], points[next], points[after(next)], sine)) next = after(next);

    corners.push_back(corner);
    if (next <= corner) break;
    corner = next;
  }

  if (corners.empty()) return {0};
  if (corners.size() > 1 && points[corners.back()].isNear(points[0], tolerance)) corners.pop_back();
  return corners;
}

}  // namespace

Polygon3::Polygon3(const Vec3List& points, double angle, double tolerance,
                   const std::vector<bool>& flags) {
  build(points, flags, angle, tolerance);
}

Polygon3::Polygon3(const Vec3* points, size_t count, const std::uint8_t* flags, double angle,
                   double tolerance) {
  std::vector<bool> flagList;
  if (flags != nullptr) flagList.assign(flags, flags + count);
  build(Vec3List(points, points + count), flagList, angle, tolerance);
}

Polygon3::Polygon3(const std::vector<std::pair<int, int>>& gridPoints, double angle,
                   double tolerance) {
  Vec3List points;
  points.reserve(gridPoints.size());
  for (const auto& [x, y] : gridPoints) points.emplace_back(x, y, 0);
  build(points, {}, angle, tolerance);
}

Polygon3::Polygon3(const TriangleRecord& triangle)
    : vertices(triangle.vertexList()), edgeFlags(triangle.marks.begin(), triangle.marks.end()) {
  update();
}

Polygon3 Polyline3::toPolygon() const { return {vertices, kOneDegree, kCoincidence}; }

void Polygon3::build(const Vec3List& points, const std::vector<bool>& flags, double angle,
                     double tolerance) {
  const auto take = [&](size_t index) {
    vertices.push_back(points[index]);
    edgeFlags.push_back(index >= flags.size() || flags[index]);
  };
  if (points.size() >= 3) {
    for (const size_t corner : cornersOf(points, angle, tolerance)) take(corner);
    update();
  } else if (points.size() == 2 && !points[0].isNear(points[1], tolerance)) {
    take(0);
    take(1);
  }
}

void Polygon3::update() {
  projected.clear();
  if (vertices.empty()) return;

  // Each term is twice the area of the triangle between an edge and the centre, as a vector.
  const Vec3 centre = centroid();
  Vec3 sum;
  Vec3 largest;
  for (size_t k = 0; k < vertexCount(); ++k) {
    const Segment3 edge(vertex(k), vertex(k + 1));
    const Vec3 term = edge.direction().cross(edge.midpoint() - centre);
    sum += term;
    if (term.length() > largest.length()) largest = term;
  }
  plane = Plane3(sum, vertices.front());

  // The loops of an even figure of eight cancel, yet its crossing must show in the projection.
  const bool hasNormal = sum.length() > kCancelled * largest.length();
  projected = projectOnAxisPlane(vertices, hasNormal ? plane.normal : largest);
}

Vec3List projectOnAxisPlane(const Vec3List& points, const Vec3& normal) {
  // Drops the coordinate in which the normal is largest. Where y and z tie above x, dropping x
  // would show the polygon edge on, as a line without area: that tie keeps x and z.
  const Vec3 size = normal.abs();
  const bool facesZ = size.x < size.z && size.y < size.z;
  const int first = facesZ || size.x < size.y ? 0 : 1;
  const int second = facesZ ? 1 : 2;

  Vec3List flat;
  flat.reserve(points.size());
  for (const Vec3& point : points) flat.emplace_back(point[first], point[second], 0);
  return flat;
}

Vec3List Polygon3::vertexList(bool closed) const {
  Vec3List list = vertices;
  if (closed && !vertices.empty()) list.push_back(vertices.front());
  return list;
}

double Polygon3::radius() const {
  const Vec3 centre = centroid();
  double largest = 0;
  for (const Vec3& point : vertices) largest = std::max(largest, point.distanceTo(centre));
  return largest;
}

bool Polygon3::noVertexAbovePlane() const {
  return std::ranges::none_of(
      vertices, [&](const Vec3& point) { return plane.signedDistance(point) > kCoincidence; });
}

Segment3 Polygon3::projectedEdge(size_t index) const {
  return {projected[index], projected[(index + 1) % projected.size()]};
}

double Polygon3::signedArea() const {
  if (vertexCount() < 3) return 0;
  double area = 0;
  for (size_t k = 0; k < projected.size(); ++k) {
    const auto [from, to] = projectedEdge(k);
    area += 0.5 * from.cross(to).z;
  }
  return area;
}

bool Polygon3::containsProjected(const Vec3& point) const {
  // Counts the edges below the point. Each edge owns its right end whichever way it runs, so a
  // vertex at which the ring turns back counts twice or not at all. An edge that owned the end at
  // which it arrives would count such a vertex once, and put a point straight above a square's
  // left side inside it.
  bool isInside = false;
  for (size_t k = 0; k < projected.size(); ++k) {
    const auto [from, to] = projectedEdge(k);
    if ((from.x < point.x) == (to.x < point.x)) continue;
    const double t = (point.x - to.x) / (from.x - to.x);
    if (point.y > to.lerp(from, t).y) isInside = !isInside;
  }
  return isInside;
}

bool Polygon3::boundaryCrosses(const Segment3& segment) const {
  for (size_t k = 0; k < projected.size(); ++k) {
    if (segment.intersectXY(projectedEdge(k), /*inclusive=*/false)) return true;
  }
  return false;
}

void Polygon3::reverse() {
  std::reverse(vertices.begin(), vertices.end());
  std::reverse(edgeFlags.begin(), edgeFlags.end());
  update();
}

void Polygon3::rotateStart(size_t start) {
  if (vertices.empty()) return;
  const auto shift = static_cast<std::ptrdiff_t>(start % vertexCount());
  std::rotate(vertices.begin(), vertices.begin() + shift, vertices.end());
  std::rotate(edgeFlags.begin(), edgeFlags.begin() + shift, edgeFlags.end());
  update();
}

void Polygon3::translate(const Vec3& offset) {
  for (Vec3& point : vertices) point += offset;
  update();
}

void Polygon3::mirrorY() {
  for (Vec3& point : vertices) point.y = -point.y;
  reverse();
}

}  // namespace flenvik
