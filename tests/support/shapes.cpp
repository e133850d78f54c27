#include "support/shapes.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <gp_Quaternion.hxx>
#include <stdexcept>

#include "support/random.h"
#include "support/shape_tools.h"

namespace flenvik::test {
namespace {

using standin::Range;

constexpr Range kWhole{0, 1};
const Range kFullTurn = arc(0, 360);

// The round surfaces stand on the Z axis, and u is the angle about it.

SurfaceHandle cylinder() { return new Geom_CylindricalSurface(gp::XOY(), 200); }
constexpr Range kTubeHeight{0, 300};

/// Radius 200 at v = 0; the apex is at v = 400.
SurfaceHandle cone() { return new Geom_ConicalSurface(gp::XOY(), radians(-30), 200); }
constexpr Range kFrustum{0, 240};
constexpr Range kUpToApex{0, 400};

/// A ring in the XY plane from radius 200 to 400, stored as a cone whose apex lies 0.35 micrometres
/// below it: too near for the apex height to tell it from a cylinder.
SurfaceHandle nearlyFlatCone() { return new Geom_ConicalSurface(gp::XOY(), radians(89.9999), 200); }
constexpr Range kRingWidth{0, 200};

SurfaceHandle sphere() { return new Geom_SphericalSurface(gp::XOY(), 500); }

SurfaceHandle torus(double major, double minor) {
  return new Geom_ToroidalSurface(gp::XOY(), major, minor);
}

/// Through points that are evenly spaced in the parameter, which runs from 0 to 1.
Handle(Geom_BSplineCurve) spline(const std::vector<gp_Pnt>& points) {
  const int count = static_cast<int>(points.size());
  const Handle(TColgp_HArray1OfPnt) through = new TColgp_HArray1OfPnt(1, count);
  const Handle(TColStd_HArray1OfReal) parameters = new TColStd_HArray1OfReal(1, count);
  for (int i = 0; i < count; ++i) {
    through->SetValue(i + 1, points[i]);
    parameters->SetValue(i + 1, i / (count - 1.0));
  }
  GeomAPI_Interpolate interpolation(through, parameters, false, Precision::Confusion());
  interpolation.Perform();
  return interpolation.Curve();
}

/// 600 long and 60 from trough to crest, extruded along Y.
SurfaceHandle wave() {
  std::vector<gp_Pnt> profile;
  for (int i = 0; i <= 12; ++i) profile.emplace_back(50 * i, 0, 30 * std::sin(radians(45 * i)));
  return new Geom_SurfaceOfLinearExtrusion(spline(profile), gp::DY());
}
constexpr Range kWaveWidth{0, 300};

/// 600 x 400. It rises by about 30 towards its ends and falls by about 20 towards its sides.
SurfaceHandle saddle() {
  return bSplineSurface(9, 7, [](double u, double v) {
    return gp_Pnt(600 * u, 400 * v, 30 * Square(2 * u - 1) - 20 * Square(2 * v - 1));
  });
}

/// 400 long and 240 wide at its base, gently arched both ways. The side u = 1 is a point.
SurfaceHandle spearhead() {
  return bSplineSurface(6, 6, [](double u, double v) {
    const double across = (1 - u) * (2 * v - 1);
    return gp_Pnt(400 * u, 120 * across, -15 * Square(across) - 5 * Square(2 * u - 1));
  });
}

/// Four turns that lie much closer to each other than the face is long or wide.
SurfaceHandle helicoid() {
  return bSplineSurface(60, 4, [](double u, double v) {
    const double angle = radians(4 * 360 * u);
    const double radius = 100 + 80 * v;
    return gp_Pnt(radius * std::cos(angle), radius * std::sin(angle), 20 * u);
  });
}

SurfaceHandle vase() {
  const auto profile = spline({{150, 0, 0}, {160, 0, 50}, {162, 0, 100}, {158, 0, 150}});
  return new Geom_SurfaceOfRevolution(profile, gp::OZ());
}

TopoDS_Face tube() { return patch(cylinder(), kFullTurn, kTubeHeight); }

TopoDS_Face bSplineTube(Range height = kTubeHeight) {
  const SurfaceHandle piece =
      new Geom_RectangularTrimmedSurface(cylinder(), height.low, height.high, /*trimU*/ false);
  return patch(GeomConvert::SurfaceToBSplineSurface(piece), kFullTurn, height);
}

/// The cut is tilted by 30 degrees, and its lowest point is not on the seam.
TopoDS_Face mitredTube() {
  const gp_Ax2 knife({0, 0, 300}, gp_Dir(0.3, 0.4, std::cos(radians(30))));
  return drilled(patch(cylinder(), kFullTurn, {0, 600}), knife, 1000);
}

/// Every ruling runs into one of its holes.
TopoDS_Face perforatedTube() {
  TopoDS_Face face = patch(cylinder(), kFullTurn, {0, 700});
  for (int k = 0; k < 6; ++k) {
    const gp_Dir outwards(std::cos(radians(60 * k)), std::sin(radians(60 * k)), 0);
    face = drilled(face, gp_Ax2({0, 0, k % 2 == 0 ? 200.0 : 500.0}, outwards), 120);
  }
  return face;
}

/// One edge passes the pole at 5 degrees, and none follows a parameter line.
TopoDS_Face tiltedOctant() {
  const gp_Vec top(std::cos(radians(85)), 0, std::sin(radians(85)));
  const gp_Vec front(top.Z(), 0, -top.X());
  const gp_Vec side(0, 1, 0);
  TopoDS_Face face = patch(sphere(), arc(-120, 120), arc(-60, 88));
  for (const gp_Vec& corner : {front, top + side, top - side}) {
    face = drilled(face, gp_Ax2(gp::Origin(), -corner), 1000);
  }
  return face;
}

/// The hole is off the plate's middle, where the default pick goes.
TopoDS_Face plateWithHole() {
  return drilled(rectangle({-300, 0}, {0, 200}), gp_Ax2({-220, 80, -1}, gp::DZ()), 30);
}

Faces bentSheet(double span) {
  constexpr double kRadius = 80;
  const SurfaceHandle bend =
      new Geom_CylindricalSurface(gp_Ax3({0, 0, kRadius}, -gp::DY(), -gp::DZ()), kRadius);
  gp_Pnt start;
  gp_Vec tangent;
  gp_Vec axis;
  bend->D1(radians(span), 0, start, tangent, axis);
  const gp_Pnt end = start.Translated(150 * tangent.Normalized());
  const gp_Vec width(0, 200, 0);
  return {plateWithHole(), patch(bend, arc(0, span), {-200, 0}),
          polygon({start, end, end.Translated(width), start.Translated(width)})};
}

/// A point of a plate that is hinged on the Y axis and raised from the XY plane.
gp_Pnt raised(double x, double y, double degrees) {
  return {x * std::cos(radians(degrees)), y, x * std::sin(radians(degrees))};
}

Faces hingedPlates(double span) {
  return {rectangle({-300, 0}, {0, 200}),
          polygon({{0, 0, 0}, raised(300, 0, span), raised(300, 200, span), {0, 200, 0}})};
}

/// A strip 2 wide beside a plate 57 wide, both 72 long, meeting at a right angle: a narrow face
/// that a coarse grid cannot resolve across the crease.
Faces stripAtARightAngle() {
  return {rectangle({-2, 0}, {0, 72}),
          polygon({{0, 0, 0}, raised(57, 0, 90), raised(57, 72, 90), {0, 72, 0}})};
}

/// Both lean far along the hinge, to opposite sides.
Faces skewedPlates(double span) {
  return {polygon({{0, 0, 0}, {0, 200, 0}, {-150, 520, 0}, {-150, 320, 0}}),
          polygon({{0, 0, 0}, raised(100, -260, span), raised(100, -90, span), {0, 200, 0}})};
}

/// Laid flat, the flap lies in the corner of the L, on the same side of its hinge as most of the L.
/// Its far side runs from y = `footY` to 300, so with a foot below 100 it lies over the L's foot.
Faces flapBesideL(double span, double footY) {
  const gp_Pnt hingeStart(0, 130, 0);
  const gp_Pnt hingeEnd(0, 300, 0);
  return {polygon({{-60, 0, 0},
                   {340, 0, 0},
                   {340, 100, 0},
                   {0, 100, 0},
                   hingeStart,
                   hingeEnd,
                   {-60, 300, 0}}),
          polygon({hingeStart, raised(130, footY, span), raised(130, 300, span), hingeEnd})};
}

/// The flap is hinged on a side of the window. It tapers, so laid flat it fits in.
Faces flapInWindow(double span) {
  return {without(rectangle({-100, 300}, {-80, 280}), rectangle({0, 200}, {0, 200})),
          polygon({{0, 0, 0}, raised(150, 30, span), raised(150, 120, span), {0, 200, 0}})};
}

/// A base with two walls that meet at a corner, and a third wall that meets only the base.
Faces tray() {
  return {rectangle({0, 300}, {0, 200}),
          polygon({{0, 0, 0}, {300, 0, 0}, {300, 0, 50}, {0, 0, 50}}),
          polygon({{0, 0, 0}, {0, 0, 50}, {0, 200, 50}, {0, 200, 0}}),
          polygon({{300, 200, 0}, {0, 200, 0}, {40, 230, 70}, {280, 230, 70}})};
}

/// A floor, four leaning walls and a smaller lid.
Faces closedBox() {
  const std::vector<gp_Pnt> floor{{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}};
  const std::vector<gp_Pnt> lid{{20, 20, 90}, {280, 20, 90}, {280, 180, 90}, {20, 180, 90}};
  Faces faces{polygon(floor)};
  for (size_t i = 0; i < floor.size(); ++i) {
    const size_t next = (i + 1) % floor.size();
    faces.push_back(polygon({floor[i], floor[next], lid[next], lid[i]}));
  }
  faces.push_back(polygon(lid));
  return faces;
}

/// The tab stands out from one side of a notch in the rim.
Faces tubeWithTab() {
  const auto at = [](double radius, double z) { return gp_Pnt(0, radius, z); };
  return {without(tube(), patch(cylinder(), arc(90, 150), {200, 300})),
          polygon({at(200, 200), at(280, 230), at(280, 280), at(200, 300)})};
}

/// The plate carries on from the wave's first ruling.
Faces plateAndWave() {
  return {rectangle({-200, 0}, kWaveWidth), patch(wave(), kWhole, kWaveWidth)};
}

/// The fan is ruled from a point to a spline.
Faces plateAndFan() {
  const SurfaceHandle fan = bSplineSurface(
      6, 4, [](double u, double v) { return gp_Pnt(200 * u * v, 300 * v, 60 * Square(u) * v); });
  return {rectangle({-200, 0}, {0, 300}), patch(fan, kWhole, kWhole)};
}

/// Each has a hole.
Faces twoBSplineTubes() {
  return {drilled(bSplineTube(), gp_Ax2({0, 0, 150}, gp::DY()), 40),
          drilled(bSplineTube({300, 500}), gp_Ax2({0, 0, 400}, gp::DY()), 40)};
}

Faces discInRing() {
  return {drilled(disc(200), gp_Ax2({0, 0, -1}, gp::DZ(), gp::DX()), 80), disc(80)};
}

/// Its arc is that of the first half of `cylinder`.
TopoDS_Face halfDisc() { return without(disc(200), rectangle({-300, 300}, {-300, 0})); }

Faces troughWithEnd() { return {patch(cylinder(), arc(0, 180), kTubeHeight), halfDisc()}; }

Faces halfDiscInNotch() {
  return {without(rectangle({-300, 300}, {0, 400}), disc(200)), halfDisc()};
}

Faces spherePanelsWithGap(double span) {
  const Range before = arc(-span / 2, -1);
  const Range after = arc(1, span / 2);
  return {patch(sphere(), before, before), patch(sphere(), after, before),
          patch(sphere(), before, after), patch(sphere(), after, after)};
}

Range centred(double span) { return arc(-span / 2, span / 2); }

struct Entry {
  std::string_view name;
  double radius;  ///< As built; 0 where the shape has none.
  double span;    ///< By default; 0 where the shape has none.
  Faces (*build)(double span);
};

// clang-format off
const Entry kShapes[] = {
  // One developable face.
  {"plate with hole",          0,   0, [](double) { return Faces{plateWithHole()}; }},
  {"sliver",                   0,   0, [](double) { return Faces{rectangle({0, 300}, {0, 0.01})}; }},
  {"tube",                   200,   0, [](double) { return Faces{tube()}; }},
  {"mitred tube",            200,   0, [](double) { return Faces{mitredTube()}; }},
  {"tube with hole",         200,   0, [](double) {  // The hole lies across the seam.
     return Faces{drilled(tube(), gp_Ax2({0, 10, 130}, gp::DX(), gp::DY()), 60)}; }},
  {"perforated tube",        200,   0, [](double) { return Faces{perforatedTube()}; }},
  {"cylinder panel",         200, 120, [](double a) { return Faces{patch(cylinder(), arc(0, a), kTubeHeight)}; }},
  {"frustum",                200,   0, [](double) { return Faces{patch(cone(), kFullTurn, kFrustum)}; }},
  {"cone",                   200,   0, [](double) { return Faces{patch(cone(), kFullTurn, kUpToApex)}; }},
  {"cone panel",             200, 120, [](double a) { return Faces{patch(cone(), arc(0, a), kFrustum)}; }},
  {"cone sector",            200, 280, [](double a) { return Faces{patch(cone(), arc(0, a), kUpToApex)}; }},
  {"flat conical ring",      200,   0, [](double) { return Faces{patch(nearlyFlatCone(), kFullTurn, kRingWidth)}; }},
  {"wave",                     0,   0, [](double) { return Faces{patch(wave(), kWhole, kWaveWidth)}; }},

  // One doubly curved or free-form face.
  {"saddle",                   0,   0, [](double) { return Faces{patch(saddle(), kWhole, kWhole)}; }},
  {"offset saddle",            0,   0, [](double) {
     return Faces{patch(new Geom_OffsetSurface(saddle(), 20), kWhole, kWhole)}; }},
  {"spearhead",                0,   0, [](double) { return Faces{patch(spearhead(), kWhole, kWhole)}; }},
  {"helicoid",                 0,   0, [](double) { return Faces{patch(helicoid(), kWhole, kWhole)}; }},
  {"B-spline tube",          200,   0, [](double) { return Faces{bSplineTube()}; }},
  {"B-spline tube with hole", 200,  0, [](double) {  // The hole lies across the seam.
     return Faces{drilled(bSplineTube(), gp_Ax2({0, 10, 130}, gp::DX(), gp::DY()), 60)}; }},
  {"vase",                     0,   0, [](double) { return Faces{patch(vase(), kFullTurn, kWhole)}; }},
  {"sphere panel",           500,  40, [](double a) { return Faces{patch(sphere(), centred(a), centred(a))}; }},
  {"sphere zone",            500,  10, [](double a) { return Faces{patch(sphere(), kFullTurn, arc(20, 20 + a))}; }},
  {"sphere cap",             500,  25, [](double a) { return Faces{patch(sphere(), kFullTurn, arc(90 - a, 90))}; }},
  {"octant",                 500,   0, [](double) { return Faces{patch(sphere(), arc(0, 90), arc(0, 90))}; }},
  {"tilted octant",          500,   0, [](double) { return Faces{tiltedOctant()}; }},
  {"polar panel",            500, 120, [](double a) { return Faces{patch(sphere(), arc(0, a), arc(60, 80))}; }},
  {"lune",                   500,  20, [](double a) { return Faces{patch(sphere(), arc(0, a), arc(-90, 90))}; }},
  {"hemisphere",             500,   0, [](double) { return Faces{patch(sphere(), kFullTurn, arc(0, 90))}; }},
  {"torus panel",            300,  30, [](double a) { return Faces{patch(torus(600, 300), arc(0, a), centred(40))}; }},
  {"elbow",                  100,  15, [](double a) { return Faces{patch(torus(400, 100), arc(0, a), kFullTurn)}; }},
  {"torus ring",              50,  90, [](double a) { return Faces{patch(torus(200, 50), kFullTurn, arc(0, a))}; }},
  {"torus ring with hole",    50,   0, [](double) {  // Its middle is a cylinder, nearly.
     return Faces{drilled(patch(torus(200, 50), kFullTurn, centred(20)), gp_Ax2(gp::Origin(), gp::DX()), 4)}; }},
  {"torus",                   50,   0, [](double) { return Faces{patch(torus(200, 50), kFullTurn, kFullTurn)}; }},

  // Faces that touch.
  {"two plates",               0,   0, [](double) { return hingedPlates(0); }},
  {"plates at a right angle",  0,   0, [](double) { return hingedPlates(90); }},
  {"strip at a right angle",   0,   0, [](double) { return stripAtARightAngle(); }},
  {"angled plates",            0,  50, hingedPlates},
  {"skewed plates",            0,  50, skewedPlates},
  {"flap inside L",            0,  70, [](double a) { return flapBesideL(a, 130); }},
  {"flap over L",              0,  70, [](double a) { return flapBesideL(a, 30); }},
  {"flap in window",           0,  70, flapInWindow},
  {"small plate apart",        0,   0, [](double) {  // It shares no edge with the large one.
     return Faces{rectangle({0, 300}, {0, 200}), rectangle({320, 327}, {0, 7})}; }},
  {"tray",                     0,   0, [](double) { return tray(); }},
  {"closed box",               0,   0, [](double) { return closedBox(); }},
  {"tube with tab",          200,   0, [](double) { return tubeWithTab(); }},
  {"plate and wave",           0,   0, [](double) { return plateAndWave(); }},
  {"plate and fan",            0,   0, [](double) { return plateAndFan(); }},
  {"bent sheet",              80,  90, bentSheet},  // Plate with a hole, bend, plate.
  {"long strip",               0,   0, [](double) {
     return Faces{rectangle({-1000, 0}, {0, 50}), rectangle({0, 1000}, {0, 50})}; }},
  {"disc in ring",           200,   0, [](double) { return discInRing(); }},  // The ring is first.
  {"half disc in notch",     200,   0, [](double) { return halfDiscInNotch(); }},
  {"trough with end",        200,   0, [](double) { return troughWithEnd(); }},
  {"cylinder panel in two",  200, 120, [](double a) { return patchInTwo(cylinder(), arc(0, a), kTubeHeight); }},
  {"two half tubes",         200,   0, [](double) { return patchInTwo(cylinder(), kFullTurn, kTubeHeight); }},
  {"two tubes",              200,   0, [](double) { return Faces{tube(), patch(cylinder(), kFullTurn, {300, 500})}; }},
  {"two B-spline tubes",     200,   0, [](double) { return twoBSplineTubes(); }},
  {"cone panel in two",      200, 120, [](double a) { return patchInTwo(cone(), arc(0, a), kFrustum); }},
  {"wave in two",              0,   0, [](double) { return patchInTwo(wave(), kWhole, kWaveWidth); }},
  {"sphere panel in two",    500,  40, [](double a) { return patchInTwo(sphere(), centred(a), centred(a)); }},
  {"saddle in two",            0,   0, [](double) { return patchInTwo(saddle(), kWhole, kWhole); }},

  // Faces with gaps: of 20 mm, of 4 degrees, and a cross of 2 degrees.
  {"plates with gap",          0,   0, [](double) {
     return Faces{rectangle({-310, -10}, {0, 200}), rectangle({10, 310}, {0, 200})}; }},
  {"cylinder panels with gap", 200, 90, [](double a) {
     return Faces{patch(cylinder(), arc(-a / 2, -2), kTubeHeight), patch(cylinder(), arc(2, a / 2), kTubeHeight)}; }},
  {"sphere panels with gap", 500,  40, spherePanelsWithGap},
};
// clang-format on

const Entry& entryNamed(std::string_view name) {
  const auto* entry = std::ranges::find(kShapes, name, &Entry::name);
  if (entry == std::end(kShapes)) throw std::invalid_argument("no shape " + std::string(name));
  return *entry;
}

gp_Trsf placement(const TopoDS_Shape& shape, const Entry& entry, const Variation& variation) {
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape, box);
  const double builtSize = std::sqrt(box.SquareExtent());
  double scale = 1;
  if (variation.radius) scale = *variation.radius / entry.radius;
  if (variation.size) scale = *variation.size / builtSize;
  scale *= variation.scale;

  Random random(variation.seed);
  const gp_Vec axis{random.between(-1, 1), random.between(-1, 1), random.between(-1, 1)};
  const double angle = radians(random.between(20, 170));
  const gp_Vec shift{random.between(-1, 1), random.between(-1, 1), random.between(-1, 1)};

  gp_Trsf motion;
  motion.SetTransformation(
      gp_Quaternion(axis, angle),
      (variation.distance ? *variation.distance * variation.scale : scale * builtSize) *
          shift.Normalized());
  gp_Trsf scaling;
  if (scale != 1) scaling.SetScale(gp::Origin(), scale);
  return motion * scaling;
}

}  // namespace

standin::KernelShape makeShape(std::string_view name, const Variation& variation) {
  const Entry& entry = entryNamed(name);
  if ((variation.radius && entry.radius == 0) || (variation.span && entry.span == 0)) {
    throw std::invalid_argument(std::string(name) + " has no such measure to vary");
  }
  const TopoDS_Shape shape = sew(entry.build(variation.span.value_or(entry.span)));
  BRepBuilderAPI_Transform moved(shape, placement(shape, entry, variation), /*copy*/ true);
  return std::make_shared<TopoDS_Shape>(moved.Shape());
}

std::vector<std::string> shapeNames() {
  std::vector<std::string> names;
  for (const Entry& entry : kShapes) names.emplace_back(entry.name);
  return names;
}

standin::KernelShape realPart(const std::string& name) {
  return standin::readStepFile(FLENVIK_REAL_PARTS_DIR "/" + name + ".step");
}

standin::KernelShape sampleModel(const std::string& name) {
  TopoDS_Shape shape;
  const std::string path = FLENVIK_REAL_PARTS_DIR "/../occ/" + name + ".brep";
  if (!BRepTools::Read(shape, path.c_str(), BRep_Builder())) {
    throw std::invalid_argument("no model " + path);
  }
  return std::make_shared<TopoDS_Shape>(shape);
}

}  // namespace flenvik::test
