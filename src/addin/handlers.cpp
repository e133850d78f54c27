/*
 * Turns a page's controls and the host's selection into a call of an unfold command. Each
 * `runCommand` gathers its options and picks, then hands them over. The surfaces handler can also
 * collect picks early, because choosing a direction replaces the host's selection; the other two
 * read it only when the command runs.
 */
#include "addin/handlers.h"

#include "addin/pages.h"
#include "addin/selection.h"
#include "faceunfold/ruled_command.h"
#include "faceunfold/unfold_command.h"
#include "gapunfold/gap_command.h"

namespace flenvik {
namespace {

/// Nothing when the page gives no step that it allows.
std::optional<UnfoldOptions> optionsWithSteps(const CommandPage& page) {
  const std::optional<int> steps = page.readStepNumber();
  if (!steps) return std::nullopt;
  UnfoldOptions options;
  // One number drives all three: 100 steps set `gridU`, `gridV` and `stepNumber` to 100.
  options.gridU = options.gridV = options.stepNumber = *steps;
  options.applyPlacement = true;
  return options;
}

}  // namespace

// The cast is not checked at run time: `page` must be set and must be a surfaces page.
qorSwUserPropertyManagerPage& qorSwPMPageHandler::surfacesPage() const {
  return static_cast<qorSwUserPropertyManagerPage&>(*page);
}

void qorSwPMPageHandler::runCommand() {
  const qorSwUserPropertyManagerPage& picks = surfacesPage();
  std::optional<UnfoldOptions> stepped = optionsWithSteps(picks);
  if (!stepped) return;
  UnfoldOptions& options = *stepped;

  // With direction picking the faces were put aside, and the host now has the edge selected.
  if (selection.faces.empty()) refreshSelectionLists();

  options.referencePoint = picks.pickedPoint;
  // The direction runs from the first point to the second and is scaled to length 1: a difference
  // of (0, 3, 4) becomes (0, 0.6, 0.8).
  options.referenceDirection = picks.referenceEnd - picks.referenceStart;
  options.referenceDirection.Unitize();
  options.symmetric = symmetric;
  options.referenceCurve = picks.referenceCurve;
  unfoldSurfaces(*app, selection, options);
}

// Adds to the lists without emptying them, so picks put aside earlier are kept.
void qorSwPMPageHandler::refreshSelectionLists() {
  constexpr SelectionKinds kRead{.faces = true, .edges = true, .curves = true};
  for (const SelectedObject& selected : readSelection(app.get(), kRead)) {
    if (selected.face) appendOnce(selection.faces, selected.face);
    if (selected.edge) appendOnce(selection.edges, selected.edge);
    if (selected.curve) appendOnce(selection.curves, selected.curve);
  }
}

STDMETHODIMP qorSwPMPageHandler::onCheckboxCheck(LONG id, VARIANT_BOOL checked) {
  // `page` is null once the page has released this handler, which the host may still hold and
  // call.
  if (id == kDirectionCheckbox && page) switchDirectionPicking(checked != VARIANT_FALSE);
  if (id == kSymmetricCheckbox) symmetric = !symmetric;
  return S_OK;
}

void qorSwPMPageHandler::switchDirectionPicking(bool on) {
  surfacesPage().pickingDirection = on;
  if (on) {
    // The picks must be read before the host's selection is cleared below, or the faces would be
    // lost.
    refreshSelectionLists();
    if (const auto document = findActiveDocument(app.get())) document->clearSelection(VARIANT_TRUE);
  } else {
    // With the faces gone, `runCommand` reads the selection afresh.
    selection.faces.clear();
    selection.edges.clear();
  }
}

void qorSwEdgePMPageHandler::runCommand() {
  std::optional<UnfoldOptions> options = optionsWithSteps(*page);
  // Without a valid step number the command ends before any pick is read.
  if (!options) return;
  refreshSelectionLists();
  checkRuledAndUnfold(*app, selection.faces, *options);
}

void qorSwEdgePMPageHandler::refreshSelectionLists() {
  for (const SelectedObject& selected : readSelection(app.get(), {.faces = true})) {
    if (selected.face) selection.faces.push_back(selected.face);
  }
}

STDMETHODIMP qorSwMeshUnfoldPMPageHandler::onCheckboxCheck(LONG id, VARIANT_BOOL) {
  if (id == kInnerBoundariesCheckbox) unfoldInnerBoundaries = !unfoldInnerBoundaries;
  return S_OK;
}

void qorSwMeshUnfoldPMPageHandler::runCommand() {
  // This command reads no step number and runs with the default options.
  UnfoldOptions options;
  collectGapSelection();
  unfoldGapSurfaces(*app, selection.faces, options, unfoldInnerBoundaries);
}

void qorSwMeshUnfoldPMPageHandler::collectGapSelection() {
  constexpr SelectionKinds kRead{.faces = true, .edges = true, .faceOwners = true};
  for (const SelectedObject& selected :
       readSelection(app.get(), kRead, DocumentFilter::kPartsOnly)) {
    if (selected.face) selection.faces.push_back(selected.face);
    if (selected.edge) selection.edges.push_back(selected.edge);
    if (!selected.faceOwner) continue;

    // A picked owner stands for all its faces: two picked faces and an owner with three give five.
    // If one owner cannot be read, the whole selection is emptied, so the command gets no faces
    // rather than a part of them.
    const auto owned = readOwnedFaces(*selected.faceOwner);
    if (!owned) {
      selection = {};
      return;
    }
    selection.faces.insert(selection.faces.end(), owned->begin(), owned->end());
  }
}

}  // namespace flenvik
