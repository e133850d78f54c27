// What the add-in relies on, checked on every face of every test shape and of two real parts.

#include <algorithm>
#include <cctype>
#include <map>

#include "geometry/host_bspline.h"
#include "geometry/host_queries.h"
#include "platform/com/variant.h"
#include "support/points.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

/// In metres. The real parts' edges miss their vertices and their faces by up to 3 micrometres.
constexpr double kPartTolerance = 5e-6;
// In metres too, so a nanometre: for points that should agree but for rounding.
constexpr double kExact = 1e-9;

// None of these is 0 or 1, because at a seam or a pole one point has several parameters and could
// not be read back uniquely.
constexpr double kFractions[] = {0.003, 0.21, 0.5, 0.77, 0.995};

std::vector<std::string> partNames() {
  std::vector<std::string> names = shapeNames();
  // FaceRules::isReal() compares with the same two names to choose between loading a part and
  // making a shape, so both places must change together.
  names.insert(names.end(), {"screw", "linkrods"});
  return names;
}

/// For a derivative: whether it equals a central difference of `point`.
template <class Function>
testing::AssertionResult isSlopeOf(const ON_3dVector& derivative, Function point, double step) {
  // The central difference cancels the error that grows with the step itself, leaving one that
  // grows with its square. The tolerance is relative, a ten-thousandth of the slope, so it suits
  // steep and flat parameters alike.
  const ON_3dVector difference = (point(step) - point(-step)) / (2 * step);
  return isAt(ON_3dPoint(derivative), ON_3dPoint(difference), 1e-4 * difference.Length());
}

/// How far a point lies from the quadric or torus that the surface claims to be.
double distanceFromClaim(HostSurface& surface, const ON_3dPoint& point) {
  if (isSphere(surface)) {
    const SphereParams sphere = sphereParamsOf(surface);
    // The result is signed, negative inside the sphere; the same goes for cones and cylinders
    // below. Callers compare it with 0 on both sides.
    return point.DistanceTo(sphere.centre) - sphere.radius;
  }
  if (isTorus(surface)) {
    const TorusParams torus = torusParamsOf(surface);
    const double height = ON_DotProduct(point - torus.centre, torus.axis);
    // Height and distance from the axis reduce the torus to a circle in a half plane. With a major
    // radius of 10 and a minor one of 30, a point 20 from the axis at height 0 misses the first
    // sheet by |10 - 30| = 20 but lies on the second, as 20 + 10 - 30 = 0.
    const double radius = ON_CrossProduct(point - torus.centre, torus.axis).Length();
    // A torus that cuts itself has a second sheet, beyond its axis.
    return std::min(std::abs(std::hypot(radius - torus.majorRadius, height) - torus.minorRadius),
                    std::abs(std::hypot(radius + torus.majorRadius, height) - torus.minorRadius));
  }
  // Other surfaces claim no such shape, so there is nothing to measure, and 0 lets them pass.
  if (!isCone(surface) && !isCylinder(surface)) return 0;
  const ConeParams cone = isCone(surface) ? coneParamsOf(surface) : cylinderParamsOf(surface);
  const double height = ON_DotProduct(point - cone.origin, cone.axis);
  // The cone's axis points to its apex, so the radius shrinks as the height grows. With a radius
  // of 0.1 and a half angle of 45 degrees, it is 0.06 at height 0.04.
  return ON_CrossProduct(point - cone.origin, cone.axis).Length() -
         (cone.radius - height * std::tan(cone.halfAngle));
}

// Runs every rule once for each named part. The host is built from the parameter before the test
// body starts, and the watch beside it notes host calls that fail.
class FaceRules : public testing::TestWithParam<std::string> {
 protected:
  template <class Check>
  void forEachFace(Check check) {
    // Faces count from 1. The loop ends after the first face with a failure, so that one broken
    // rule does not repeat itself over a whole part. An ASSERT inside a check leaves only that
    // check, and HasFailure() then stops the rest.
    for (int number = 1; number <= host.part.faceCount() && !HasFailure(); ++number) {
      SCOPED_TRACE("face " + std::to_string(number));
      check(*host.part.face(number), number);
    }
    // A rule can hold by luck even though a query failed and returned a default, so failed calls
    // count against the test as well.
    EXPECT_FALSE(HostWatch::sawFailure());
  }

  template <class Check>
  void forEachEdge(Check check) {
    // An edge between two faces is checked once from each of them, which matters for rules that
    // use the face.
    forEachFace([&](HostFace& face, int) {
      for (const FaceLoop& loop : loopsOf(face)) {
        for (const ComPtr<HostEdge>& edge : loop.edges) check(face, *edge);
      }
    });
  }

  bool isReal() const { return GetParam() == "screw" || GetParam() == "linkrods"; }

  TestHost host{isReal() ? realPart(GetParam()) : makeShape(GetParam())};
  HostWatch watch;
};

TEST_P(FaceRules, LoopsAreClosedChains) {
  forEachFace([&](HostFace& face, int) {
    const std::vector<FaceLoop> loops = loopsOf(face);
    // The whole torus closes on itself in both directions and has no boundary, so it is the one
    // shape without an outer loop.
    EXPECT_EQ(std::ranges::any_of(loops, &FaceLoop::outer), GetParam() != "torus");
    for (const FaceLoop& loop : loops) {
      std::map<std::tuple<double, double, double>, int> meetings;
      for (size_t i = 0; i < loop.edges.size(); ++i) {
        const auto ends = edgeEndPoints(*loop.edges[i]);
        // The remainder leads from the last edge back to the first: of three edges, number 2 is
        // followed by number 0.
        const auto next = edgeEndPoints(*loop.edges[(i + 1) % loop.edges.size()]);
        // A closed edge, such as the rim of a tube, has no end points and so no neighbour to meet.
        if (!ends || !next) continue;
        // Edges keep their own direction, whichever way the loop runs, so any of the four pairings
        // may be the joint. The comparison is exact: edges that meet must report the very same
        // vertex.
        EXPECT_TRUE(ends->start == next->start || ends->start == next->end ||
                    ends->end == next->start || ends->end == next->end);
        for (const ON_3dPoint& end : {ends->start, ends->end}) ++meetings[{end.x, end.y, end.z}];
      }
      // Meeting the neighbour is not enough: three edges that fan out from one point would pass
      // that test. Here their common point would count 3 and the outer ends 1, where a closed
      // chain gives 2 throughout.
      for (const auto& [vertex, count] : meetings) EXPECT_EQ(count, 2);
    }
  });
}

TEST_P(FaceRules, EdgesAgreeWithTheirVerticesAndCurves) {
  forEachEdge([](HostFace&, HostEdge& edge) {
    const EdgeParams params = paramsOf(edge);
    const auto edgePoint = [&](double t) { return pointAndTangentAt(edge, t).point; };
    EXPECT_TRUE(isAt(edgePoint(params.edgeRange[0]), params.ends.start, kExact));
    EXPECT_TRUE(isAt(edgePoint(params.edgeRange[1]), params.ends.end, kExact));
    // A closed edge has no vertices. Swapping its ends for the comparison then tests that its
    // start and its end are the same point.
    const EndPoints vertices =
        edgeEndPoints(edge).value_or(EndPoints{params.ends.end, params.ends.start});
    EXPECT_TRUE(isAt(vertices.start, params.ends.start, kPartTolerance));
    EXPECT_TRUE(isAt(vertices.end, params.ends.end, kPartTolerance));

    const double t = params.edgeRange.ParameterAt(0.31);
    EXPECT_TRUE(isSlopeOf(
        pointAndTangentAt(edge, t).tangent, [&](double step) { return edgePoint(t + step); },
        1e-5 * params.edgeRange.Length()));

    const ComPtr<HostCurve> base = curveOf(edge);
    const std::unique_ptr<ON_NurbsCurve> nurbs = edgeCurveToNurbs(edge);
    ASSERT_TRUE(nurbs);
    EXPECT_TRUE(runsBetween(*nurbs, params.ends, kExact));
    for (const double fraction : kFractions) {
      // The two curves may run at different speeds, so points are not compared at equal
      // parameters. Instead each must lie on the other curve: the base within the edge's range on
      // the trimmed curve, and the NURBS form on the base.
      const ON_3dPoint onBase = pointAt(*base, params.curveRange.ParameterAt(fraction));
      EXPECT_TRUE(isAt(closestPointOn(*ownCurveOf(edge), onBase), onBase, kExact));
      const ON_3dPoint onNurbs = nurbs->PointAt(nurbs->Domain().ParameterAt(fraction));
      EXPECT_TRUE(isAt(closestPointOn(*base, onNurbs), onNurbs, kExact));
    }
  });
}

TEST_P(FaceRules, EdgesProjectIntoTheBox) {
  forEachEdge([](HostFace& face, HostEdge& edge) {
    const ComPtr<HostSurface> surface = surfaceOf(face);
    const UvBox box = paramRangeOf(*surface);
    for (const ON_3dPoint& point : sampleCurve(*curveOf(edge), paramsOf(edge).curveRange, 20)) {
      const FootPoint foot = reverseEvaluate(*surface, point);
      EXPECT_TRUE(isAt(foot.point, point, kPartTolerance));
      EXPECT_TRUE(isAt(closestPointOn(face, point).point, point, kPartTolerance));
      // Half the box would be 0.5 of its length. The extra 0.005 leaves room for edges that stray
      // slightly outside: in a box of length 2, a foot may lie up to 1.01 from the middle.
      EXPECT_LT(std::abs(foot.uv.x - box.middle().x), 0.505 * box.u.Length());
      EXPECT_LT(std::abs(foot.uv.y - box.middle().y), 0.505 * box.v.Length());
    }
  });
}

TEST_P(FaceRules, ProjectionUndoesEvaluation) {
  forEachFace([&](HostFace& face, int number) {
    const ComPtr<HostSurface> surface = surfaceOf(face);
    const UvBox box = paramRangeOf(*surface);
    for (const double u : kFractions) {
      for (const double v : kFractions) {
        SCOPED_TRACE(testing::Message() << "at " << u << ", " << v);
        const ON_2dPoint uv = box.at(u, v);
        const SurfacePoint at = pointAndNormalAt(*surface, uv);
        EXPECT_NEAR(distanceFromClaim(*surface, at.point), 0, kExact);
        EXPECT_NEAR(at.normal.Length(), 1, 1e-12);
        // Lifting a point along the normal leaves its foot in place as long as the height is less
        // than the surface's radius of curvature on that side. The real parts therefore get a far
        // smaller lift than the test shapes.
        for (const double height : {0.0, isReal() ? 1e-7 : 2e-4}) {
          const FootPoint foot = reverseEvaluate(*surface, at.point + height * at.normal);
          // Two fillets of the link rods fold over themselves at their tips, where either layer
          // is a fair answer.
          if (GetParam() == "linkrods" && (number == 26 || number == 27)) {
            // Either layer may answer, so the parameters are not compared, and the point only to
            // the tolerance of the real parts.
            EXPECT_TRUE(isAt(foot.point, at.point, kPartTolerance));
            continue;
          }
          EXPECT_TRUE(isAt(foot.point, at.point, kExact));
          EXPECT_NEAR(foot.uv.x, uv.x, 1e-6 * box.u.Length());
          EXPECT_NEAR(foot.uv.y, uv.y, 1e-6 * box.v.Length());
        }
      }
    }
  });
}

TEST_P(FaceRules, DerivativesAndIsoCurvesFollowTheSurface) {
  forEachFace([](HostFace& face, int) {
    const ComPtr<HostSurface> surface = surfaceOf(face);
    const UvBox box = paramRangeOf(*surface);
    const ON_2dPoint uv = box.at(0.31, 0.57);
    // If no derivatives come back, the default value goes into the comparison, so nothing reads an
    // empty optional.
    const SurfaceDerivatives at = derivativesAt(*surface, uv).value_or(SurfaceDerivatives{});
    const auto alongU = [&](double step) {
      return pointAt(*surface, ON_2dPoint(uv.x + step, uv.y));
    };
    const auto alongV = [&](double step) {
      return pointAt(*surface, ON_2dPoint(uv.x, uv.y + step));
    };
    EXPECT_TRUE(isSlopeOf(at.du, alongU, 1e-4 * box.u.Length()));
    EXPECT_TRUE(isSlopeOf(at.dv, alongV, 1e-4 * box.v.Length()));

    const auto fixedU = isoCurveOf(*surface, HostIsoDirection::kFixedU, uv.x);
    const auto fixedV = isoCurveOf(*surface, HostIsoDirection::kFixedV, uv.y);
    ASSERT_TRUE(fixedU && fixedV);
    // A curve with u fixed runs along v, and its high end must be the high end of the box. The
    // other curve is checked at its low end, so a reversed direction shows up in either.
    EXPECT_TRUE(isAt(pointAt(*fixedU, endParamsOf(*fixedU)[1]), pointAt(*surface, box.at(0.31, 1)),
                     kPartTolerance));
    EXPECT_TRUE(isAt(pointAt(*fixedV, endParamsOf(*fixedV)[0]), pointAt(*surface, box.at(0, 0.57)),
                     kPartTolerance));

    // The corners may be poles, and a little beyond them the surface goes on.
    for (const ON_2dPoint& corner : {box.at(0, 0), box.at(1, 1), box.at(-0.01, 1.01)}) {
      // At a pole one derivative vanishes and the cross product of the two has no direction. The
      // normal must still have unit length there.
      EXPECT_NEAR(pointAndNormalAt(*surface, corner).normal.Length(), 1, 1e-12);
    }
  });
}

TEST_P(FaceRules, TrianglesCoverTheFace) {
  forEachFace([&](HostFace& face, int number) {
    Variant block;
    LONG count = 0;
    ASSERT_EQ(face.getTessTriangles(1, block.put()), S_OK);
    ASSERT_EQ(face.getTessTriangleCount(&count), S_OK);
    ASSERT_EQ(V_VT(block.get()), VT_ARRAY | VT_R4);
    // Each triangle is three corners of three floats, so the array must hold exactly nine numbers
    // for each one counted.
    ASSERT_EQ(V_ARRAY(block.get())->rgsabound[0].cElements, 9u * count);

    const ComPtr<HostSurface> surface = surfaceOf(face);
    const auto* values = static_cast<const float*>(V_ARRAY(block.get())->pvData);
    double area = 0;
    double farthest = 0;
    for (LONG i = 0; i < count; ++i, values += 9) {
      const ON_3dPoint a(values[0], values[1], values[2]);
      const ON_3dVector ab = ON_3dPoint(values[3], values[4], values[5]) - a;
      const ON_3dVector ac = ON_3dPoint(values[6], values[7], values[8]) - a;
      area += ON_CrossProduct(ab, ac).Length() / 2;
      const ON_3dPoint centre = a + (ab + ac) / 3;
      // The corners lie on or near the surface; the centre of a flat triangle is where it may
      // stand well away from a curved one.
      farthest = std::max(farthest, reverseEvaluate(*surface, centre).point.DistanceTo(centre));
    }
    // The triangles are in metres and the true area in square millimetres, hence the factor of a
    // million. Missing or doubled triangles shift the ratio away from 1.
    EXPECT_NEAR(1e6 * area / truePattern(*host.shape, {number}).area, 1, 0.02);
    EXPECT_LT(farthest, 2.5e-4);  // The mesher's 0.1 mm is an aim, not a promise.
  });
}

// GoogleTest takes only letters, digits and underscores in these names, so "B-spline tube" becomes
// "B_spline_tube". Two shapes whose names differ only in other signs would clash.
INSTANTIATE_TEST_SUITE_P(, FaceRules, testing::ValuesIn(partNames()), [](const auto& part) {
  std::string name = part.param;
  std::ranges::replace_if(
      name, [](char c) { return !std::isalnum(c); }, '_');
  return name;
});

}  // namespace
}  // namespace flenvik::test
