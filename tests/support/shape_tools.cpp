/*
 * Builds the faces of the test shapes with OpenCASCADE and joins them. `patch` trims a surface to
 * a face, `polygon` and `disc` fill flat outlines, and `drilled` cuts by way of `without`. Faces
 * built separately share no edges even where they touch, so `sew` comes last.
 */
#include "support/shape_tools.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Circ.hxx>
#include <numbers>

namespace flenvik::test {
namespace {

constexpr int kCubic = 3;
constexpr double kDrillLength = 5000;

/// Evenly spaced, clamped knots on [0, 1].
struct EvenKnots {
  // `count` is the number of control points and must be at least 4, or no span is left.
  explicit EvenKnots(int count)
      : spans(count - kCubic), values(0, spans), multiplicities(0, spans) {
    for (int i = 0; i <= spans; ++i) {
      values(i) = knot(i);
      // The multiplicities must add up to the control points plus 4: 6 points give 3 spans and 4 +
      // 1 + 1 + 4 = 10.
      multiplicities(i) = i == 0 || i == spans ? kCubic + 1 : 1;
    }
  }

  // `abscissa` also asks for indices outside 0 to `spans`, where clamping stands in for the
  // repeated end knots. With 6 points, point 1 gets (0 + 0 + 1/3) / 3 = 1/9.
  double knot(int i) const { return std::clamp(static_cast<double>(i) / spans, 0.0, 1.0); }

  /// The parameter that a control point stands for.
  double abscissa(int i) const { return (knot(i - 2) + knot(i - 1) + knot(i)) / kCubic; }

  int spans;
  TColStd_Array1OfReal values;
  TColStd_Array1OfInteger multiplicities;
};

}  // namespace

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

standin::Range arc(double fromDegrees, double toDegrees) {
  return {radians(fromDegrees), radians(toDegrees)};
}

SurfaceHandle bSplineSurface(int countU, int countV,
                             const std::function<gp_Pnt(double u, double v)>& point) {
  const EvenKnots u(countU);
  const EvenKnots v(countV);
  TColgp_Array2OfPnt poles(0, countU - 1, 0, countV - 1);
  for (int i = 0; i < countU; ++i) {
    for (int j = 0; j < countV; ++j) poles(i, j) = point(u.abscissa(i), v.abscissa(j));
  }
  return new Geom_BSplineSurface(poles, u.values, v.values, u.multiplicities, v.multiplicities,
                                 kCubic, kCubic);
}

TopoDS_Face patch(const SurfaceHandle& surface, standin::Range u, standin::Range v) {
  return BRepBuilderAPI_MakeFace(surface, u.low, u.high, v.low, v.high, Precision::Confusion());
}

Faces patchInTwo(const SurfaceHandle& surface, standin::Range u, standin::Range v) {
  return {patch(surface, {u.low, u.middle()}, v), patch(surface, {u.middle(), u.high}, v)};
}

TopoDS_Face polygon(const std::vector<gp_Pnt>& corners) {
  BRepBuilderAPI_MakePolygon outline;
  for (const gp_Pnt& corner : corners) outline.Add(corner);
  outline.Close();
  return BRepBuilderAPI_MakeFace(outline.Wire(), /*onlyPlane*/ true);
}

TopoDS_Face rectangle(standin::Range x, standin::Range y) {
  return polygon({{x.low, y.low, 0}, {x.high, y.low, 0}, {x.high, y.high, 0}, {x.low, y.high, 0}});
}

TopoDS_Face disc(double radius) {
  const TopoDS_Edge rim = BRepBuilderAPI_MakeEdge(gp_Circ(gp::XOY(), radius));
  return BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(rim).Wire(), /*onlyPlane*/ true);
}

TopoDS_Face drilled(const TopoDS_Face& face, const gp_Ax2& axis, double radius) {
  // The drill runs one way from the origin, so from a tube's axis it pierces one wall.
  BRepPrimAPI_MakeCylinder drill(axis, radius, kDrillLength);
  return without(face, drill.Solid());
}

TopoDS_Face without(const TopoDS_Face& face, const TopoDS_Shape& part) {
  const TopoDS_Shape rest = BRepAlgoAPI_Cut(face, part).Shape();
  // Takes the first face found, so the cut must leave a single piece.
  return TopoDS::Face(TopExp_Explorer(rest, TopAbs_FACE).Current());
}

TopoDS_Shape sew(const Faces& faces) {
  if (faces.size() == 1) return faces.front();
  BRepBuilderAPI_Sewing sewing;
  for (const TopoDS_Face& face : faces) sewing.Add(face);
  sewing.Perform();
  TopTools_IndexedMapOfShape sewn;
  TopExp::MapShapes(sewing.SewedShape(), TopAbs_FACE, sewn);

  // Only within a shell do faces keep their shared edges on the way through a STEP file.
  const BRep_Builder builder;
  TopoDS_Shell shell;
  TopoDS_Compound compound;
  builder.MakeShell(shell);
  builder.MakeCompound(compound);
  // One shared edge is enough for a shell; plates with a gap between them go into a compound.
  TopoDS_Shape whole = sewing.NbContigousEdges() > 0 ? TopoDS_Shape(shell) : compound;
  for (const TopoDS_Face& face : faces) {
    // The map ignores orientation when it compares, so the lookup yields the face as it is
    // oriented in the sewn shape. Looping over `faces` keeps the caller's order.
    builder.Add(whole, sewn(sewn.FindIndex(sewing.Modified(face))));
  }
  return whole;
}

}  // namespace flenvik::test
