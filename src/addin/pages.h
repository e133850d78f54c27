// The page of each command.

#pragma once

#include "addin/command_page.h"
#include "addin/flenvik_idl.h"
#include "platform/com/dispatch.h"

namespace flenvik {

/// "Unfold Surfaces". One face is enough for OK. Several need a direction: its check box puts the
/// faces aside, and the next edge that is picked gives it.
class qorSwUserPropertyManagerPage final : public DualObject<IqorSwUserPropertyManagerPage>,
                                           public CommandPage {
 public:
  qorSwUserPropertyManagerPage() : CommandPage(OLESTR("Unfold Surfaces")) {}

  /// Counts only faces.
  void onSelectionCount(LONG count) override;
  void onEdgeSelected(const ComPtr<HostEdge>& edge);

  /// The points and the edge keep their values from one run to the next.
  ON_3dPoint referenceStart{0, 0, 0};
  ON_3dPoint referenceEnd{0, 0, 0};
  ComPtr<HostEdge> referenceCurve;
  ON_3dPoint pickedPoint{0, 0, 0};
  bool pickingDirection = false;

 private:
  ComPtr<PageHandler> createHandler() override;
  void addPageControls() override;
  void beforeShow() override { pickingDirection = false; }

  ComPtr<HostPMPageCheckbox> directionCheckbox;
  ComPtr<HostPMPageCheckbox> symmetricCheckbox;
};

/// "Unfold Ruled Surfaces".
class qorSwEdgeUserPropertyManagerPage final : public DualObject<IqorSwEdgeUserPropertyManagerPage>,
                                               public CommandPage {
 public:
  qorSwEdgeUserPropertyManagerPage() : CommandPage(OLESTR("Unfold Ruled Surfaces")) {}

  void onSelectionCount(LONG count) override;

 private:
  ComPtr<PageHandler> createHandler() override;
  void addPageControls() override;
};

/// "Unfold Gap Surfaces".
class qorSwMeshUnfoldUserPropertyManagerPage final
    : public DualObject<IqorSwMeshUnfoldUserPropertyManagerPage>,
      public CommandPage {
 public:
  qorSwMeshUnfoldUserPropertyManagerPage() : CommandPage(OLESTR("Unfold Gap Surfaces")) {}

  void onSelectionCount(LONG count) override;

 private:
  ComPtr<PageHandler> createHandler() override;
  void addPageControls() override;

  ComPtr<HostPMPageCheckbox> innerBoundariesCheckbox;
};

}  // namespace flenvik
