/*
 * Turns lists of points into splines through the host's sketch manager. A pattern is checked in
 * full before the document is touched. Once the sketch is open nothing turns back: a failed spline
 * or name only makes the result false. Direct creation is on while a pattern's splines are made,
 * whereas the single-spline path draws into the open sketch without those checks or that mode.
 */
#include "geometry/sketch_writer.h"

#include <algorithm>

#include "geometry/host_watch.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"

namespace flenvik {
namespace {

/// Keeps direct creation on, so that the host snaps no point to another.
class DirectCreation {
 public:
  // The manager is held by reference and must outlive this object, whose end sets the mode to 0
  // even when setting it to 1 failed.
  explicit DirectCreation(HostSketchManager& manager)
      : manager(manager), on(SUCCEEDED(manager.setCreationMode(1))) {}
  // A copy would switch the mode off at its own end, while the first is still in use.
  DirectCreation(const DirectCreation&) = delete;
  DirectCreation& operator=(const DirectCreation&) = delete;
  ~DirectCreation() { manager.setCreationMode(0); }

  bool isOn() const { return on; }

 private:
  HostSketchManager& manager;
  bool on;
};

ComPtr<HostModelDoc> activeDocumentOf(HostApp& app) {
  ComPtr<HostModelDoc> document;
  app.getActiveDoc(document.put());
  return document;
}

ComPtr<HostSketchManager> sketchManagerOf(HostModelDoc& document) {
  ComPtr<HostSketchManager> manager;
  document.getSketchManager(manager.put());
  return manager;
}

bool createSpline(HostSketchManager& manager, const Polyline& points) {
  std::vector<double> coordinates;
  // The host gets flat x, y, z triples, but the count is of points: 3 points make 9 doubles and a
  // count of 3.
  for (const ON_3dPoint& p : points) coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
  ComPtr<IUnknown> spline;
  const auto count = static_cast<LONG>(points.size());
  return SUCCEEDED(manager.createSpline(count, coordinates.data(), 0, spline.put()));
}

bool nameNewestFeature(HostModelDoc& document, const std::string& name) {
  ComPtr<HostFeature> feature;
  document.getRecentFeature(0, feature.put());
  return feature && SUCCEEDED(feature->setName(Bstr(widenAscii(name)).get()));
}

}  // namespace

std::string unfoldedSketchName(int runNumber) {
  return "unfolded surface_" + std::to_string(runNumber);
}

bool writeSketch(HostApp& app, const SketchPattern& pattern, const std::string& name,
                 SketchOpening opening) {
  const std::span<const Polyline> curves = pattern.curves;
  const auto isSound = [](const Polyline& curve) { return std::ranges::all_of(curve, isFinite); };
  // Faces that close up among themselves share every edge, and leave nothing to cut.
  if (curves.empty()) return false;
  if (HostWatch::sawFailure() || !std::ranges::all_of(curves, isSound)) return false;
  // The default outlineCurves is the largest size_t, and `first` must not be asked for more than
  // there is. With 5 curves the default checks all 5, while 3 leaves the last two out as marks.
  const std::span outline = curves.first(std::min(pattern.outlineCurves, curves.size()));
  if (findOutlineFault(outline, pattern.pieces) != OutlineFault::kNone) return false;

  const auto document = activeDocumentOf(app);
  if (!document) return false;
  const bool clear = opening == SketchOpening::kClearSelection;
  if (clear) document->clearSelection(1);
  const auto manager = sketchManagerOf(*document);
  // Without a new sketch, the newest feature would be one of the user's own.
  if (!manager || FAILED(manager->insertSketch(clear ? 1 : 0))) return false;
  document->prepareOutput();

  const DirectCreation directCreation(*manager);
  ComPtr<IUnknown> sketch;
  manager->getActiveSketch(sketch.put());

  bool complete = directCreation.isOn();
  // `&=` does not short-circuit, so the curves after a failed one are still drawn.
  for (const Polyline& curve : curves) complete &= createSpline(*manager, curve);
  // Naming comes before `complete` in the test, so that a partly drawn sketch gets its name too.
  return nameNewestFeature(*document, name) && complete;
}

void drawPolylineAsSpline(HostApp& app, const Polyline& points) {
  const auto document = activeDocumentOf(app);
  const auto manager = document ? sketchManagerOf(*document) : nullptr;
  if (manager) createSpline(*manager, points);
}

}  // namespace flenvik
