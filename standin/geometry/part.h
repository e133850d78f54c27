#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/topology.h"
#include "standin/geometry/ledger.h"
#include "standin/geometry/point.h"
#include "standin/geometry/step_file.h"

namespace standin {

struct FaceSummary {
  std::string kind;  ///< "plane", "cylinder", "cone", "B-spline" and so on.
  double area = 0;
  Point middle;  ///< What `Part::pointOnFace` gives by default.
  std::vector<int> edges;
};

struct EdgeSummary {
  std::string kind;  ///< "line", "circle", "ellipse", "B-spline" or "curve".
  double length = 0;
  bool closed = false;
  Point start;
  Point middle;
  Point end;
  std::vector<int> faces;
};

/// The faces and edges of a shape, as host objects. Both are numbered from 1, in the order of
/// `TopExp::MapShapes`; a number out of range throws std::out_of_range. Lengths are millimetres.
/// The part owns its objects: the pointers that it returns carry no reference.
class Part {
 public:
  /// Throws PartError when the kernel cannot make sense of the shape.
  Part(Ledger& ledger, const TopoDS_Shape& shape);
  ~Part();

  int faceCount() const;
  int edgeCount() const;

  HostFace* face(int number) const;

  /// Null for a seam or a degenerate edge, which the host does not have.
  HostEdge* edge(int number) const;

  FaceSummary describeFace(int number) const;

  /// Nothing where `edge` is null.
  std::optional<EdgeSummary> describeEdge(int number) const;

  /// The face's point nearest to the surface point at these fractions of its parameter box.
  Point pointOnFace(int number, double uFraction = 0.5, double vFraction = 0.5) const;
  Point nearestPointOnFace(int number, const Point& target) const;
  Point normalOfFace(int number, const Point& at) const;

  /// The edge that a person would pick for the direction: the first that two of the faces share,
  /// or else the first face's longest. A closed edge has no direction and is never taken.
  std::optional<int> directionEdge(const std::vector<int>& faces) const;

  /// A line between two points, or a spline through more.
  HostRefCurve* addReferenceCurve(const std::vector<Point>& points);
  HostFaceOwner* addFaceOwner(const std::vector<int>& faces);

  /// How far the faces' triangles may stray, in place of the usual 0.1 mm.
  void setMeshTolerance(double tolerance);

 private:
  struct Objects;

  Ledger& ledger;
  std::unique_ptr<Objects> objects;
};

}  // namespace standin
