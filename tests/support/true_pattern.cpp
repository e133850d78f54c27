/*
 * Works out from the kernel's geometry what the flat pattern of some faces should measure. The
 * numbered faces become pieces, which hold boundary edges and a mapping from (u, v) to the plane;
 * layOut then replaces those mappings in place until they share one plane. Lengths and areas are
 * taken from the faces in space and do not depend on the layout, whereas outlines are traced
 * through the final mappings, so layOut has to run first. Faces are turned forward at the start,
 * which the side test in Hinge and the signs in areaOf rely on.
 */
#include "support/true_pattern.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <functional>
#include <numbers>

#include "standin/geometry/range.h"
#include "support/plane_motion.h"

namespace flenvik::test {
namespace {

using standin::Point;
using standin::Polyline;
using standin::Range;

constexpr double kPrecision = 1e-9;
constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr int kIntegrationSteps = 72;

/// An exact outline is halved at least this often, and until it strays by this share of its length.
constexpr int kFewestHalvings = 3;
// Three to twelve halvings give between 8 and 4096 chords for an edge.
constexpr int kMostHalvings = 12;
// For an edge of 200 mm this allows a stray of 0.0001 mm.
constexpr double kOutlineTolerance = 5e-7;

/// Carries a face's (u, v) into the plane without stretching.
using Development = std::function<Point(const gp_XY& uv)>;

struct BoundaryEdge {
  TopoDS_Edge shape;
  double length;
  bool inHole;
};

// The seam of a closed face is not among the edges; it only sets the flag.
struct Piece {
  TopoDS_Face face;
  std::vector<BoundaryEdge> edges;
  bool closed = false;
  Development development;  ///< Empty for a face that has none.

  const BoundaryEdge* find(const TopoDS_Edge& edge) const {
    // IsSame ignores orientation, which is needed because neighbouring faces usually run through
    // their common edge in opposite directions.
    const auto found = std::ranges::find_if(edges, [&](auto& e) { return e.shape.IsSame(edge); });
    return found == edges.end() ? nullptr : &*found;
  }
};

/// Gauss's rule of two points, in equal steps.
double integrate(const std::function<double(double)>& function, const Range& range) {
  // Puts the two samples at about 0.211 and 0.789 of each step. Each has the weight of half a
  // step, hence the division by twice the number of steps.
  const double offset = 0.5 / std::sqrt(3.0);
  double sum = 0;
  for (int i = 0; i < kIntegrationSteps; ++i) {
    sum += function(range.at((i + 0.5 - offset) / kIntegrationSteps));
    sum += function(range.at((i + 0.5 + offset) / kIntegrationSteps));
  }
  return sum * range.length() / (2 * kIntegrationSteps);
}

/// Along u an extruded surface unrolls to the length of its profile, seen along the rulings.
Point developExtrusion(const BRepAdaptor_Surface& surface, const gp_XY& uv) {
  const gp_Vec ruling = surface.Direction();
  // The cross product with the unit ruling drops the part of the tangent that runs along the
  // ruling, so a slanted profile counts only with its width across.
  const auto speed = [&](double u) { return surface.DN(u, 0, 1, 0).CrossMagnitude(ruling); };
  return {integrate(speed, {surface.FirstUParameter(), uv.X()}),
          ruling.XYZ().Dot(surface.Value(uv.X(), uv.Y()).XYZ())};
}

Development developmentOf(const TopoDS_Face& face) {
  const BRepAdaptor_Surface surface(face);
  switch (surface.GetType()) {
    case GeomAbs_Plane: return [](const gp_XY& uv) { return Point{uv.X(), uv.Y()}; };
    case GeomAbs_Cylinder:
      return [radius = surface.Cylinder().Radius()](const gp_XY& uv) {
        return Point{radius * uv.X(), uv.Y()};
      };
    case GeomAbs_Cone:
      return [cone = surface.Cone()](const gp_XY& uv) {
        // A cone unrolls to a sector around its apex. With a reference radius of 10 and a half
        // angle of 30 degrees, the slant at v = 0 is 20 and a full turn in u covers half a turn in
        // the plane; both arcs measure 62.8.
        const double sine = std::sin(cone.SemiAngle());
        const double slant = cone.RefRadius() / sine + uv.Y();
        return slant * Point{std::cos(sine * uv.X()), std::sin(sine * uv.X())};
      };
    case GeomAbs_SurfaceOfExtrusion:
      return [surface](const gp_XY& uv) { return developExtrusion(surface, uv); };
    default: return {};
  }
}

Piece makePiece(const TopoDS_Shape& shape) {
  Piece piece;
  // Without this, a reversed face would pass its orientation on to its edges, and they would no
  // longer tell on which side in (u, v) the material lies.
  piece.face = TopoDS::Face(shape.Oriented(TopAbs_FORWARD));
  piece.development = developmentOf(piece.face);
  const TopoDS_Wire outerWire = BRepTools::OuterWire(piece.face);
  for (TopExp_Explorer wire(piece.face, TopAbs_WIRE); wire.More(); wire.Next()) {
    for (TopExp_Explorer it(wire.Current(), TopAbs_EDGE); it.More(); it.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
      // A seam joins the face to itself, so it is no boundary. Degenerated edges, such as the apex
      // of a cone, have no length and are skipped too.
      if (BRepTools::IsReallyClosed(edge, piece.face)) {
        piece.closed = true;
      } else if (!BRep_Tool::Degenerated(edge)) {
        const double length = GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(edge), kPrecision);
        piece.edges.push_back({edge, length, !wire.Current().IsSame(outerWire)});
      }
    }
  }
  return piece;
}

/// By Green's theorem. The kernel's own integral is 0.02 % off on an extruded spline.
double areaOf(const TopoDS_Face& face) {
  const BRepAdaptor_Surface surface(face);
  // The area between the surface's first u and this point, per unit of v. Summed along the
  // boundary against the change in v, it gives the area: on a flat 2 by 3 rectangle the side at u
  // = 2 adds 6, and the other three sides add nothing.
  const auto stripUpTo = [&](const gp_Pnt2d& uv) {
    const auto density = [&](double u) {
      gp_Pnt point;
      gp_Vec alongU;
      gp_Vec alongV;
      surface.D1(u, uv.Y(), point, alongU, alongV);
      return alongU.CrossMagnitude(alongV);
    };
    return integrate(density, {surface.FirstUParameter(), uv.X()});
  };

  double area = 0;
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const BRepAdaptor_Curve2d curve(TopoDS::Edge(it.Current()), face);
    const auto swept = [&](double t) {
      const double rise = curve.DN(t, 1).Y();
      // Where v stands still nothing is swept, so the inner integral can be spared.
      return rise == 0 ? 0 : rise * stripUpTo(curve.Value(t));
    };
    const double sign = it.Current().Orientation() == TopAbs_REVERSED ? -1 : 1;
    area += sign * integrate(swept, {curve.FirstParameter(), curve.LastParameter()});
  }
  return area;
}

/// The same edge in another piece, or null.
const BoundaryEdge* twinOf(const BoundaryEdge& edge, const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) {
    const BoundaryEdge* twin = piece.find(edge.shape);
    // Compares addresses to pass over the edge itself, so the argument must be a reference into
    // these pieces and not a copy.
    if (twin && twin != &edge) return twin;
  }
  return nullptr;
}

/// An edge as it lies in a piece's development.
struct Hinge {
  Hinge(const Piece& piece, const TopoDS_Edge& edge) {
    const BRepAdaptor_Curve2d curve(edge, piece.face);
    const Range range{curve.FirstParameter(), curve.LastParameter()};
    start = piece.development(curve.Value(range.low).XY());
    gp_Pnt2d uv;
    gp_Vec2d tangent;
    curve.D1(range.middle(), uv, tangent);
    middle = piece.development(uv.XY());

    // The face lies to the left of its edges in (u, v), and a development may mirror.
    const Point alongU = piece.development(uv.XY() + gp_XY(1e-6, 0)) - middle;
    const Point alongV = piece.development(uv.XY() + gp_XY(0, 1e-6)) - middle;
    // Two reversals cancel out: a reversed edge in a mirrored development has its material on the
    // left again.
    materialOnLeft = (cross(alongU, alongV).z > 0) == (edge.Orientation() == TopAbs_FORWARD);
  }

  Point start;
  Point middle;
  bool materialOnLeft;
};

/// Moves the piece's development against that of `placed`; false if they share no edge.
bool joinAlongEdge(Piece& piece, const Piece& placed) {
  for (const BoundaryEdge& edge : piece.edges) {
    const BoundaryEdge* twin = placed.find(edge.shape);
    if (!twin) continue;
    const Hinge from(piece, edge.shape);
    const Hinge to(placed, twin->shape);
    // Material on the same side of both hinges would put the piece on top of its neighbour, so the
    // motion is told whether the sides agree.
    const PlaneMotion motion =
        PlaneMotion::aligning(from.start, from.middle - from.start, to.start, to.middle - to.start,
                              from.materialOnLeft == to.materialOnLeft);
    // The old mapping is captured by value, since the new one takes its place and has to call it.
    piece.development = [motion, own = piece.development](auto& uv) { return motion(own(uv)); };
    return true;
  }
  return false;
}

/// Across a gap, faces of one surface keep their places on it.
bool joinAcrossGap(Piece& piece, const Piece& placed) {
  const BRepAdaptor_Surface own(piece.face);
  const BRepAdaptor_Surface other(placed.face);
  if (own.GetType() == GeomAbs_Plane && other.GetType() == GeomAbs_Plane) {
    const auto onOther = [own, frame = other.Plane().Position()](const gp_XY& uv) {
      const gp_Vec offset(frame.Location(), own.Value(uv.X(), uv.Y()));
      return gp_XY(offset.Dot(frame.XDirection()), offset.Dot(frame.YDirection()));
    };
    piece.development = [onOther, flat = placed.development](auto& uv) {
      return flat(onOther(uv));
    };
    // Three points that are not in line settle whether the planes coincide. The mapping has
    // already been replaced by then, but on false layOut gives up and no outline is traced from
    // it.
    return std::ranges::all_of(std::array{gp_XY(0, 0), gp_XY(1, 0), gp_XY(0, 1)}, [&](auto& uv) {
      return other.Plane().Distance(own.Value(uv.X(), uv.Y())) < Precision::Confusion();
    });
  }
  const double ownMiddle = Range{own.FirstUParameter(), own.LastUParameter()}.middle();
  const Range otherU{other.FirstUParameter(), other.LastUParameter()};
  // Two faces of one periodic surface may have u ranges that lie whole turns apart; the shift
  // brings this one next to the other.
  const gp_XY turns(own.IsUPeriodic() ? otherU.nearestPeriod(ownMiddle, kFullTurn) - ownMiddle : 0,
                    0);
  piece.development = [turns, flat = placed.development](auto& uv) { return flat(uv + turns); };
  // The placed mapping receives this face's own (u, v), so equal parameters must mean equal points
  // on both surfaces.
  return std::ranges::all_of(std::array{0.1, 0.5, 0.9}, [&](double t) {
    return own.Value(t, t).IsEqual(other.Value(t, t), Precision::Confusion());
  });
}

/// Brings all developments into one plane, each piece joined to one that comes before it.
bool layOut(std::vector<Piece>& pieces) {
  for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
    // A closed face is accepted only when it is alone.
    if (!piece->development || (piece->closed && pieces.size() > 1)) return false;
    if (piece == pieces.begin()) continue;
    const auto join = [&](const Piece& placed) { return joinAlongEdge(*piece, placed); };
    // Joining moves the piece, and none_of stops at the first success, so a piece is moved along
    // one edge only. Failing that, it must lie on the surface of the first piece.
    if (std::none_of(pieces.begin(), piece, join) && !joinAcrossGap(*piece, pieces.front())) {
      return false;
    }
  }
  return true;
}

// The trace must already end with the point at the low end of the range. Halves are visited from
// low to high, so points are appended in order.
void appendTrace(const std::function<Point(double)>& curve, const Range& range, double tolerance,
                 int depth, Polyline& trace) {
  const Point end = curve(range.high);
  const Point chord = unit(end - trace.back());
  const double stray = norm(cross(chord, curve(range.middle()) - trace.back()));
  // The least depth guards against a middle that says little: on an S-shaped edge it can lie on
  // the chord, and a closed edge has no chord at first.
  if (depth >= kMostHalvings || (depth >= kFewestHalvings && stray < tolerance)) {
    trace.push_back(end);
    return;
  }
  appendTrace(curve, {range.low, range.middle()}, tolerance, depth + 1, trace);
  appendTrace(curve, {range.middle(), range.high}, tolerance, depth + 1, trace);
}

Polyline flatEdge(const Piece& piece, const BoundaryEdge& edge, double uShift) {
  const BRepAdaptor_Curve2d onFace(edge.shape, piece.face);
  const auto curve = [&](double t) {
    return piece.development(onFace.Value(t).XY() + gp_XY(uShift, 0));
  };
  Polyline trace{curve(onFace.FirstParameter())};
  appendTrace(curve, {onFace.FirstParameter(), onFace.LastParameter()},
              kOutlineTolerance * edge.length, 0, trace);
  return trace;
}

}  // namespace

TruePattern truePattern(const TopoDS_Shape& shape, const std::vector<int>& faces,
                        SharedEdges sharedEdges) {
  TopTools_IndexedMapOfShape allFaces;
  TopExp::MapShapes(shape, TopAbs_FACE, allFaces);
  std::vector<Piece> pieces;
  pieces.reserve(faces.size());
  for (const int number : faces) pieces.push_back(makePiece(allFaces(number)));
  const bool laidOut = layOut(pieces);

  TruePattern truth;
  truth.developable = std::ranges::all_of(pieces, [](auto& piece) { return !!piece.development; });
  for (const Piece& piece : pieces) {
    // A face that fills another's hole is drawn as that hole, unless it draws its own edges.
    bool drawnAsHole = !piece.edges.empty();
    for (const BoundaryEdge& edge : piece.edges) {
      const BoundaryEdge* twin = twinOf(edge, pieces);
      // An edge in a hole is kept even when shared, so a hole and the face filling it give one
      // drawn outline, from the side of the hole.
      const bool leftOut = twin && !edge.inHole && sharedEdges == SharedEdges::kLeftOut;
      drawnAsHole = drawnAsHole && leftOut && twin->inHole;
      if (leftOut) continue;
      truth.edgeLengths.push_back(edge.length);
      if (laidOut) truth.outline.push_back(flatEdge(piece, edge, 0));
      if (laidOut && piece.closed) truth.outline.push_back(flatEdge(piece, edge, kFullTurn));
    }
    // With shared edges left out, a disc that fills a plate's hole adds no area, because its one
    // edge is left out and its twin lies in a hole. When edges are drawn twice, the disc counts.
    if (!drawnAsHole) truth.area += areaOf(piece.face);
    if (piece.closed) ++truth.cuts;
  }
  return truth;
}

}  // namespace flenvik::test
