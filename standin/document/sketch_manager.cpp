/*
 * Keeps the sketches drawn in a document and journals the calls that shape them. Opening a sketch
 * adds it to `drawn` and its feature to `features`, so the two lists run in parallel and the last
 * of each belong together. At most the last sketch is open, and splines go into that one.
 */
#include "standin/document/sketch_manager.h"

#include "standin/document/text.h"

namespace standin {
namespace {

class SketchFeature final : public HostObject<HostFeature> {
 public:
  SketchFeature(Ledger& ledger, Sketch& sketch, std::vector<std::string>& journal)
      : HostObject(ledger, "HostFeature"), sketch(sketch), journal(journal) {}

  STDMETHODIMP setName(BSTR name) override {
    return guard("HostFeature::setName", [&] {
      journal.emplace_back("setName");
      sketch.name = textOf(name);
    });
  }

 private:
  // Refers into the manager's deque, where appending leaves earlier elements in place. A vector
  // would move them as it grows and leave this reference dangling.
  Sketch& sketch;
  std::vector<std::string>& journal;
};

}  // namespace

SketchManager::SketchManager(Ledger& ledger)
    : HostObject(ledger, "HostSketchManager"), anySpline(ledger, "sketch spline") {}

void SketchManager::openSketch() {
  // Must come before the new sketch is added, since closing affects only the last one.
  closeSketch();
  Sketch& sketch = drawn.emplace_back();
  sketch.name = "Sketch" + std::to_string(drawn.size());
  features.push_back(ledger.make<SketchFeature>(sketch, journal));
}

void SketchManager::closeSketch() {
  if (!drawn.empty()) drawn.back().open = false;
}

HostFeature* SketchManager::recentFeature(LONG position) const {
  // Counts back from the newest: with three features, position 0 is the third and 2 the first.
  // Negative positions and those past the oldest give null.
  return position >= 0 && position < std::ssize(features) ? features.rbegin()[position] : nullptr;
}

void SketchManager::note(const std::string& call, LONG argument) {
  journal.push_back(call + "(" + std::to_string(argument) + ")");
}

STDMETHODIMP SketchManager::insertSketch(VARIANT_BOOL flag) {
  return guard("HostSketchManager::insertSketch", [&] {
    // The flag is only noted; whatever its value, the open sketch is closed and a new one begun.
    note("insertSketch", flag);
    openSketch();
  });
}

STDMETHODIMP SketchManager::getActiveSketch(IUnknown** sketch) {
  return give("HostSketchManager::getActiveSketch", sketch, [&] {
    journal.emplace_back("getActiveSketch");
    return isEditing() ? features.back() : nullptr;
  });
}

STDMETHODIMP SketchManager::setCreationMode(VARIANT_BOOL on) {
  return guard("HostSketchManager::setCreationMode", [&] {
    note("setCreationMode", on);
    direct = on != 0;
  });
}

STDMETHODIMP SketchManager::createSpline(LONG count, const double* points, VARIANT_BOOL,
                                         IUnknown** spline) {
  return give("HostSketchManager::createSpline", spline, [&]() -> IUnknown* {
    note("createSpline", count);
    // The call is already in the journal here, even if it draws nothing.
    if (count < 2 || !isEditing()) return nullptr;
    Sketch& sketch = drawn.back();
    Polyline& through = sketch.splines.emplace_back();
    // The array holds x, y, z for each point, in metres, so it must have 3 * count values.
    for (LONG i = 0; i < count; ++i, points += 3) {
      through.push_back(kMillimetresPerMetre * Point{points[0], points[1], points[2]});
    }
    // This mark stays: switching direct creation on again later does not restore it.
    if (!direct) sketch.drawnDirectly = false;
    return &anySpline;
  });
}

}  // namespace standin
