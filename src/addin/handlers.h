// The handler of each page: from its controls and the selection to a command.

#pragma once

#include "addin/flenvik_idl.h"
#include "addin/page_handler.h"

namespace flenvik {

class qorSwUserPropertyManagerPage;

/// "Unfold Surfaces".
class qorSwPMPageHandler final : public PageHandlerObject<IqorSwPMPageHandler> {
 public:
  STDMETHODIMP onCheckboxCheck(LONG id, VARIANT_BOOL checked) override;

 private:
  void runCommand() override;
  void refreshSelectionLists();
  void switchDirectionPicking(bool on);
  qorSwUserPropertyManagerPage& surfacesPage() const;

  bool symmetric = false;
};

/// "Unfold Ruled Surfaces".
class qorSwEdgePMPageHandler final : public PageHandlerObject<IqorSwEdgePMPageHandler> {
 private:
  void runCommand() override;
  void refreshSelectionLists();
};

/// "Unfold Gap Surfaces".
class qorSwMeshUnfoldPMPageHandler final : public PageHandlerObject<IqorSwMeshUnfoldPMPageHandler> {
 public:
  STDMETHODIMP onCheckboxCheck(LONG id, VARIANT_BOOL checked) override;

 private:
  void runCommand() override;
  void collectGapSelection();

  bool unfoldInnerBoundaries = false;
};

}  // namespace flenvik
