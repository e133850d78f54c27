#include "standin/geometry/part.h"

#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Line.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include "standin/geometry/face.h"
#include "standin/geometry/units.h"

namespace standin {
namespace {

constexpr double kAreaPrecision = 1e-7;

class RefCurve final : public HostObject<HostRefCurve> {
 public:
  RefCurve(Ledger& ledger, const Handle(Geom_Curve) & geometry, Range range)
      : HostObject(ledger, "HostRefCurve", &__uuidof(HostRefCurve)),
        curve(ledger, geometry, range) {}

  STDMETHODIMP getCurve(HostCurve** result) override {
    return give("HostRefCurve::getCurve", result, [&] { return &curve; });
  }

 private:
  Curve curve;
};

class FaceOwner final : public HostObject<HostFaceOwner> {
 public:
  FaceOwner(Ledger& ledger, std::vector<HostFace*> faces)
      : HostObject(ledger, "HostFaceOwner", &__uuidof(HostFaceOwner)), faces(std::move(faces)) {}

  STDMETHODIMP getFaceCount(LONG* count) override {
    return guard("HostFaceOwner::getFaceCount", [&] { *count = static_cast<LONG>(faces.size()); });
  }

  STDMETHODIMP getFaces(LONG* count, HostFace** result) override {
    const HRESULT status = giveAll("HostFaceOwner::getFaces", result, faces);
    if (SUCCEEDED(status)) *count = static_cast<LONG>(faces.size());
    return status;
  }

 private:
  std::vector<HostFace*> faces;
};

/// The shapes of one kind, numbered from 1, each with its host object once that is made.
template <class Object>
struct Numbered {
  Numbered(const TopoDS_Shape& whole, TopAbs_ShapeEnum kind) {
    TopExp::MapShapes(whole, kind, shapes);
    objects.resize(shapes.Extent());
  }

  int count() const { return shapes.Extent(); }
  std::unique_ptr<Object>& operator[](int number) { return objects.at(number - 1); }

  TopTools_IndexedMapOfShape shapes;
  std::vector<std::unique_ptr<Object>> objects;
};

}  // namespace

struct Part::Objects {
  Objects(Ledger& ledger, const TopoDS_Shape& shape)
      : ledger(ledger),
        vertices(shape, TopAbs_VERTEX),
        edges(shape, TopAbs_EDGE),
        faces(shape, TopAbs_FACE),
        facesOfEdge(edges.count()),
        edgesOfFace(faces.count()) {
    for (int number = 1; number <= faces.count(); ++number) addFace(number);
  }

  void addFace(int number) {
    const auto edgeOf = [&](const TopoDS_Edge& shape) {
      const int edgeNumber = edges.shapes.FindIndex(shape);
      facesOfEdge[edgeNumber - 1].push_back(number);
      edgesOfFace[number - 1].push_back(edgeNumber);
      return edge(edgeNumber);
    };
    faces[number] = std::make_unique<Face>(ledger, TopoDS::Face(faces.shapes(number)), edgeOf);
  }

  // An edge runs the way that its first face walks it, so a part has edges of both senses.
  Edge* edge(int number) {
    if (!edges[number]) {
      const TopoDS_Edge& shape = TopoDS::Edge(edges.shapes(number));
      if (!BRep_Tool::IsGeometric(shape)) throw PartError("the part has an edge without a curve");
      const TopoDS_Vertex start = TopExp::FirstVertex(shape, true);
      const TopoDS_Vertex end = TopExp::LastVertex(shape, true);
      const bool closed = start.IsSame(end);
      edges[number] = std::make_unique<Edge>(ledger, shape, closed ? nullptr : vertex(start),
                                             closed ? nullptr : vertex(end));
    }
    return edges[number].get();
  }

  Vertex* vertex(const TopoDS_Vertex& shape) {
    if (shape.IsNull()) throw PartError("the part has an edge without an end");
    std::unique_ptr<Vertex>& object = vertices[vertices.shapes.FindIndex(shape)];
    if (!object) object = std::make_unique<Vertex>(ledger, BRep_Tool::Pnt(shape));
    return object.get();
  }

  Ledger& ledger;
  Numbered<Vertex> vertices;
  Numbered<Edge> edges;
  Numbered<Face> faces;
  std::vector<std::vector<int>> facesOfEdge;
  std::vector<std::vector<int>> edgesOfFace;
};

Part::Part(Ledger& ledger, const TopoDS_Shape& shape) : ledger(ledger) {
  try {
    objects = std::make_unique<Objects>(ledger, shape);
  } catch (const Standard_Failure& failure) {
    throw PartError(std::string("the part's geometry is damaged: ") + failure.GetMessageString());
  }
}

Part::~Part() = default;

int Part::faceCount() const { return objects->faces.count(); }
int Part::edgeCount() const { return objects->edges.count(); }

HostFace* Part::face(int number) const { return objects->faces[number].get(); }
HostEdge* Part::edge(int number) const { return objects->edges[number].get(); }

FaceSummary Part::describeFace(int number) const {
  Face& object = *objects->faces[number];
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(object.shape, properties, kAreaPrecision);
  return {object.surface().kind(), properties.Mass(), pointOnFace(number),
          objects->edgesOfFace[number - 1]};
}

std::optional<EdgeSummary> Part::describeEdge(int number) const {
  Edge* object = objects->edges[number].get();
  if (!object) return std::nullopt;
  return EdgeSummary{
      .kind = object->curve().kind(),
      .length = GCPnts_AbscissaPoint::Length(object->curve().geometry(), Precision::Confusion()),
      .closed = object->isClosed(),
      .start = toPoint(object->pointAt(0).XYZ()),
      .middle = toPoint(object->pointAt(0.5).XYZ()),
      .end = toPoint(object->pointAt(1).XYZ()),
      .faces = objects->facesOfEdge[number - 1]};
}

Point Part::pointOnFace(int number, double uFraction, double vFraction) const {
  const Surface& surface = objects->faces[number]->surface();
  const gp_XY uv(surface.domain()[0].box.at(uFraction), surface.domain()[1].box.at(vFraction));
  return nearestPointOnFace(number, toPoint(surface.pointAt(uv).XYZ()));
}

Point Part::nearestPointOnFace(int number, const Point& target) const {
  return toPoint(objects->faces[number]->nearestPoint(toKernel(target)).XYZ());
}

Point Part::normalOfFace(int number, const Point& at) const {
  Surface& surface = objects->faces[number]->surface();
  return toPoint(surface.normalAt(surface.footParameters(toKernel(at))).XYZ());
}

std::optional<int> Part::directionEdge(const std::vector<int>& faces) const {
  const auto isSelected = [&](int number) { return std::ranges::count(faces, number) > 0; };
  for (int number = 1; number <= edgeCount(); ++number) {
    const bool shared = std::ranges::count_if(objects->facesOfEdge[number - 1], isSelected) > 1;
    if (shared && !objects->edges[number]->isClosed()) return number;
  }

  std::optional<int> longest;
  double longestLength = 0;
  for (const int number : objects->edgesOfFace.at(faces.at(0) - 1)) {
    const std::optional<EdgeSummary> summary = describeEdge(number);
    if (summary && !summary->closed && summary->length > longestLength + Precision::Confusion()) {
      longest = number;
      longestLength = summary->length;
    }
  }
  return longest;
}

HostRefCurve* Part::addReferenceCurve(const std::vector<Point>& points) {
  if (points.size() == 2) {
    const gp_Vec chord(toKernel(points[0]), toKernel(points[1]));
    const Handle(Geom_Curve) line = new Geom_Line(toKernel(points[0]), chord);
    return ledger.make<RefCurve>(line, Range{0, chord.Magnitude()});
  }
  const Handle(TColgp_HArray1OfPnt) through =
      new TColgp_HArray1OfPnt(1, static_cast<int>(points.size()));
  std::ranges::transform(points, &through->ChangeFirst(), toKernel);
  GeomAPI_Interpolate interpolation(through, /*periodic*/ false, Precision::Confusion());
  interpolation.Perform();
  const Handle(Geom_BSplineCurve)& spline = interpolation.Curve();
  return ledger.make<RefCurve>(spline, Range{spline->FirstParameter(), spline->LastParameter()});
}

HostFaceOwner* Part::addFaceOwner(const std::vector<int>& faces) {
  std::vector<HostFace*> owned;
  owned.reserve(faces.size());
  for (const int number : faces) owned.push_back(face(number));
  return ledger.make<FaceOwner>(std::move(owned));
}

void Part::setMeshTolerance(double tolerance) {
  for (const auto& object : objects->faces.objects) object->setMeshTolerance(tolerance);
}

}  // namespace standin
