#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/document.h"
#include "standin/document/sketch.h"
#include "standin/geometry/host_object.h"

namespace standin {

/// The sketches of a document, which are its only features.
class SketchManager final : public HostObject<HostSketchManager> {
 public:
  explicit SketchManager(Ledger& ledger);

  /// The oldest first.
  const std::deque<Sketch>& sketches() const { return drawn; }

  bool isEditing() const { return !drawn.empty() && drawn.back().open; }
  bool isCreatingDirectly() const { return direct; }

  /// What a person does to start a sketch and to leave it.
  void openSketch();
  void closeSketch();

  /// The feature at a position counted from the end, or null.
  HostFeature* recentFeature(LONG position) const;

  /// The calls to the document that shape its sketches, in order and with their flags and counts:
  /// "clearSelection(1)", "insertSketch(1)", "prepareOutput", "setCreationMode(1)",
  /// "getActiveSketch", "createSpline(101)", "getRecentFeature(0)", "setName".
  std::vector<std::string> journal;
  void note(const std::string& call, LONG argument);

  STDMETHODIMP insertSketch(VARIANT_BOOL flag) override;
  STDMETHODIMP getActiveSketch(IUnknown** sketch) override;
  STDMETHODIMP setCreationMode(VARIANT_BOOL on) override;

  /// Gives no spline, and draws none, for fewer than two points or without an open sketch.
  STDMETHODIMP createSpline(LONG count, const double* points, VARIANT_BOOL flag,
                            IUnknown** spline) override;

 private:
  std::deque<Sketch> drawn;
  std::vector<HostFeature*> features;
  HostObject<IUnknown> anySpline;  ///< Nothing can be asked of a spline, so one stands for all.
  bool direct = false;
};

}  // namespace standin
