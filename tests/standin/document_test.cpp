/*
 * Tests the test host itself, so that a failure elsewhere can be laid to the code under test. A
 * ledger follows the references handed out, counts the calls and can make a chosen call fail;
 * TestHost wraps a ledger, a part and an application with a document, and reports what a test left
 * untidy. The remaining tests drive the document, its selection, its sketches and the list of open
 * documents through the calls the add-in would make.
 */
#include <gtest/gtest-spi.h>

#include "geometry/host_queries.h"
#include "platform/com/bstr.h"
#include "support/points.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

using standin::Fault;

TEST(Ledger, FindsALeakAndAReleaseTooMany) {
  standin::Ledger ledger;
  const standin::Part part(ledger, *makeShape("two plates"));
  HostSurface* surface = nullptr;
  // The raw pointer owns the reference it was given. Until the Release below, the ledger must
  // report it.
  part.face(1)->getSurface(&surface);
  EXPECT_EQ(ledger.imbalance(), "HostSurface: 1 not released\n");
  surface->Release();
  EXPECT_EQ(ledger.imbalance(), "");

  // The two mistakes must not cancel out.
  part.face(1)->AddRef();
  // One reference too many on one face and one too few on another add up to zero. The ledger must
  // therefore balance each object, not each type.
  part.face(2)->Release();
  EXPECT_EQ(ledger.imbalance(), "HostFace: 1 not released\nHostFace: 1 released too often\n");
}

TEST(Ledger, FailsOnlyThePlannedUseOfACall) {
  TestHost host("two plates");
  HostFace& face = *host.part.face(1);
  for (const auto& [kind, result] :
       {std::pair{Fault::Kind::kFailedResult, E_FAIL}, {Fault::Kind::kNullObject, S_OK}}) {
    // Planting a fault starts the counts afresh. That is why the second use fails in both rounds,
    // and why only 3 uses of getSurface are on record further down, after 6 calls.
    host.ledger.inject({"HostFace::getSurface", 2, kind});
    for (int use = 1; use <= 3; ++use) {
      ComPtr<HostSurface> surface;
      // The second kind of fault reports S_OK and yet gives no object, so a caller that looks only
      // at the result would go on with a null pointer.
      EXPECT_EQ(face.getSurface(surface.put()), use == 2 ? result : S_OK);
      EXPECT_EQ(!surface, use == 2);
      EXPECT_EQ(host.ledger.faultWasMet(), use >= 2);
    }
  }

  uvBoundsOf(face);
  const standin::CallTallies& calls = host.ledger.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls.at("HostFace::getSurface").uses, 3);
  EXPECT_TRUE(calls.at("HostFace::getSurface").givesObject);
  EXPECT_FALSE(calls.at("HostFace::getUVBounds").givesObject);
}

TEST(TestHost, FailsATestThatLeavesTheHostUntidy) {
  // Each temporary TestHost dies at the end of its statement, while the macro is still listening,
  // so the failure it reports on the way out is caught here.
  EXPECT_NONFATAL_FAILURE(TestHost("tube").part.face(1)->AddRef(), "not released");
  EXPECT_NONFATAL_FAILURE(TestHost("tube").app.progressBar.start(0, 400, nullptr), "not ended");
  EXPECT_NONFATAL_FAILURE(TestHost("tube").document.sketchManager.setCreationMode(1), "still on");
}

TEST(Document, SelectionIsCountedFromOneWithinAMark) {
  TestHost host("two plates");
  standin::Selection& selection = host.document.selection;
  selection.add(host.part.face(2), 1);
  selection.add(host.part.addFaceOwner({2, 1}), 2);
  selection.add(host.part.addReferenceCurve({{0, 0, 0}, {30, 40, 0}}), 1);

  LONG count = 0;
  selection.getSelectedCount(kAnySelectionMark, &count);
  EXPECT_EQ(count, 3);
  ComPtr<IUnknown> object;
  // The second object under mark 1 is the third one added; the face owner under mark 2 is passed
  // over.
  selection.getSelectedObject(2, 1, object.put());
  EXPECT_FALSE(queryInterface<HostFace>(object.get()));
  const auto reference = queryInterface<HostRefCurve>(object.get());
  ASSERT_TRUE(reference);
  const ComPtr<HostCurve> line = curveOf(*reference);
  // The curve was given in millimetres, but the host answers in metres: 30 becomes 0.03.
  EXPECT_TRUE(isAt(pointAt(*line, endParamsOf(*line)[1]), ON_3dPoint(0.03, 0.04, 0)));

  HostSelectionType type = HostSelectionType::kFace;
  // Mark 1 holds only two objects. Asking for a third must overwrite the kFace set above, or the
  // comparison fails.
  selection.getSelectedType(3, 1, &type);
  EXPECT_EQ(type, HostSelectionType::kNothing);
}

TEST(Document, ASketchKeepsItsSplinesItsNameAndHowItWasDrawn) {
  TestHost host("two plates");
  standin::SketchManager& manager = host.document.sketchManager;
  const auto draws = [&](LONG count) {
    const double points[] = {0, 0, 0, 0.25, 0.5, 0};
    ComPtr<IUnknown> spline;
    manager.createSpline(count, points, 0, spline.put());
    return static_cast<bool>(spline);
  };
  const auto isOutsideSketch = [&] {
    VARIANT_BOOL state = 0;
    host.app.getToggle(45, &state);
    return state != 0;
  };

  EXPECT_FALSE(draws(2)) << "No sketch is open.";
  manager.insertSketch(1);
  // One point makes no spline, and the failed try must leave no trace in the splines compared
  // below.
  EXPECT_FALSE(draws(1));
  EXPECT_TRUE(draws(2));
  ComPtr<HostFeature> feature;
  host.document.getRecentFeature(0, feature.put());
  feature->setName(Bstr(OLESTR("Fläche/1")).get());

  EXPECT_EQ(host.sketch().name, "Fläche/1");
  // The call takes metres and the record holds millimetres, so 0.25 becomes 250.
  EXPECT_EQ(host.sketch().splines, (std::vector<standin::Polyline>{{{0, 0, 0}, {250, 500, 0}}}));
  EXPECT_FALSE(host.sketch().drawnDirectly);
  EXPECT_FALSE(isOutsideSketch());
  manager.closeSketch();
  EXPECT_TRUE(isOutsideSketch());
}

TEST(Application, ListsTheOpenDocuments) {
  TestHost host("tube");
  standin::Document& second = host.app.open(*host.shape, "second");
  standin::Document& third = host.app.open(*host.shape, "third");
  host.app.close(second);

  ComPtr<HostModelDoc> found;
  host.document.getNextDocument(found.put());
  EXPECT_EQ(found.get(), &third);
  host.app.findDocument(Bstr(OLESTR("second")).get(), found.put());
  // `found` held the third document until now; a search that finds nothing must empty it.
  EXPECT_FALSE(found);
  host.app.close(third);
  host.app.getActiveDoc(found.put());
  // Closing the active document makes one that is still open active again.
  EXPECT_EQ(found.get(), &host.document);
}

}  // namespace
}  // namespace flenvik::test
