/*
 * Sets up a host with one open part and derives from that part the input that a command would get
 * from its page. The constructor opens the shape and stores a direction for each edge number. The
 * selection and option methods then read the part and those directions, with an empty face list
 * standing for all faces. After a command has run, check compares the newest sketch with the
 * pattern computed from the same shape, and the destructor tests what was left behind.
 */
#include "support/test_host.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

#include "standin/document/svg.h"
#include "support/random.h"

namespace flenvik::test {
namespace {

using standin::Point;

ON_3dVector directionOf(const Point& vector) {
  const Point direction = unit(vector);
  return ON_3dVector(direction.x, direction.y, direction.z);
}

/// In metres, as the add-in reads it.
ON_3dPoint vertexOf(HostEdge& edge, HRESULT (STDMETHODCALLTYPE HostEdge::*getter)(IUnknown**)) {
  ComPtr<IUnknown> object;
  (edge.*getter)(object.put());
  // Stays at the origin if the object is not a vertex, so an edge without end vertices yields a
  // zero direction in the constructor.
  double xyz[3] = {};
  if (const auto vertex = queryInterface<HostVertex>(object.get())) vertex->getPoint(xyz);
  return ON_3dPoint(xyz[0], xyz[1], xyz[2]);
}

void leavePicture(const standin::Sketch& sketch) {
  const char* folder = std::getenv("FLENVIK_PICTURES");
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (!folder || !test) return;
  // Counts through the whole process, so several checks within one test do not overwrite each
  // other's pictures.
  static int pictures = 0;
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterized tests have slashes in their names, which would otherwise be taken for folders.
  std::ranges::replace(name, '/', '_');
  writeSvg(sketch, std::string(folder) + "/" + name + "." + std::to_string(++pictures) + ".svg");
}

}  // namespace

ON_3dPoint inMetres(const Point& millimetres) {
  const Point metres = millimetres / standin::kMillimetresPerMetre;
  return ON_3dPoint(metres.x, metres.y, metres.z);
}

// The parameter has been moved from by the time the document opens, hence this->shape. Members are
// initialised in the order of their declaration, so the ledger exists before the application that
// takes it.
TestHost::TestHost(standin::KernelShape shape)
    : shape(std::move(shape)), app(ledger), document(app.open(*this->shape)), part(document.part) {
  for (int number = 1; number <= part.edgeCount(); ++number) {
    HostEdge* edge = part.edge(number);
    // Added before the null check so that edge n stays at index n - 1 even when an edge is
    // missing.
    ON_3dVector& direction = pageDirections.emplace_back(0, 0, 0);
    if (!edge) continue;
    // To the last bit as the page has it, since the net at a fine step follows every bit of it.
    direction = vertexOf(*edge, &HostEdge::getEndVertexObject) -
                vertexOf(*edge, &HostEdge::getStartVertexObject);
    direction.Unitize();
  }
}

TestHost::TestHost(std::string_view shapeName, const Variation& variation)
    : TestHost(makeShape(shapeName, variation)) {}

TestHost::~TestHost() {
  EXPECT_EQ(ledger.imbalance(), "");
  expectIdle();
}

void TestHost::expectIdle() const {
  // The add-in cannot undo what the host itself refused to undo.
  if (!ledger.faultWasMetIn("HostProgressBar::end")) {
    EXPECT_FALSE(progress().running) << "The progress bar was not ended.";
  }
  if (!ledger.faultWasMetIn("HostSketchManager::setCreationMode")) {
    EXPECT_FALSE(document.sketchManager.isCreatingDirectly()) << "Direct creation is still on.";
  }
}

FaceNumbers TestHost::orAll(const FaceNumbers& numbers) const {
  if (!numbers.empty()) return numbers;
  FaceNumbers all(part.faceCount());
  std::iota(all.begin(), all.end(), 1);
  return all;
}

FaceList TestHost::faces(const FaceNumbers& numbers) const {
  FaceList list;
  for (const int number : orAll(numbers)) list.emplace_back(part.face(number));
  return list;
}

UnfoldSelection TestHost::selection(const FaceNumbers& numbers) const {
  UnfoldSelection selected;
  selected.faces = faces(numbers);
  return selected;
}

UnfoldOptions TestHost::options(int steps, const FaceNumbers& numbers) const {
  const FaceNumbers selected = orAll(numbers);
  UnfoldOptions result;
  result.gridU = result.gridV = result.stepNumber = steps;
  // The first face in the list supplies the point, so the order of the numbers matters.
  result.referencePoint = inMetres(part.pointOnFace(selected.front()));
  if (const std::optional<int> number = part.directionEdge(selected)) {
    result.referenceCurve = ComPtr(part.edge(*number));
    result.referenceDirection = pageDirections[*number - 1];
  }
  return result;
}

UnfoldOptions TestHost::randomOptions(unsigned seed, int steps, const FaceNumbers& numbers) const {
  const int first = orAll(numbers).front();
  Random random(seed);
  const double u = random.between(0.05, 0.95);
  const double v = random.between(0.05, 0.95);
  const Point pick = part.pointOnFace(first, u, v);
  // Braces evaluate the three draws from left to right, which keeps a seed's result reproducible.
  const Point any{random.between(-1, 1), random.between(-1, 1), random.between(-1, 1)};

  UnfoldOptions result = options(steps, numbers);
  result.referencePoint = inMetres(pick);
  // A cross product with the normal is perpendicular to it, so whatever the random vector, the
  // direction lies in the tangent plane at the pick.
  result.referenceDirection = directionOf(cross(part.normalOfFace(first, pick), any));
  return result;
}

int TestHost::sketchCount() const {
  return static_cast<int>(document.sketchManager.sketches().size());
}

const standin::Sketch& TestHost::sketch() const {
  if (sketchCount() == 0) throw std::logic_error("no sketch was drawn");
  return document.sketchManager.sketches().back();
}

PatternReport TestHost::check(SharedEdges sharedEdges, const FaceNumbers& numbers) const {
  // Comes before the measurement, so the picture exists even if that throws.
  leavePicture(sketch());
  return checkPattern(sketch(), truePattern(*shape, orAll(numbers), sharedEdges));
}

}  // namespace flenvik::test
