/*
 * Builds the controls of the three command pages and decides when their OK button may be used. The
 * mouse sink reports each pick: edges go to the surfaces page first, then every linked page gets a
 * count. The surfaces page also keeps the edge that gives the unfold direction, and its flag for
 * picking that direction decides which of the two reports it heeds.
 */
#include "addin/pages.h"

#include <optional>

#include "addin/handlers.h"
#include "addin/selection.h"

namespace flenvik {
namespace {

// Gives nothing both for an object that is no vertex and for a vertex whose point cannot be read.
std::optional<ON_3dPoint> readVertex(const ComPtr<IUnknown>& object) {
  const auto vertex = queryInterface<HostVertex>(object.get());
  double xyz[3] = {};
  if (!vertex || FAILED(vertex->getPoint(xyz))) return std::nullopt;
  return ON_3dPoint(xyz[0], xyz[1], xyz[2]);
}

}  // namespace

ComPtr<PageHandler> qorSwUserPropertyManagerPage::createHandler() {
  return createObject<qorSwPMPageHandler>();
}

void qorSwUserPropertyManagerPage::addPageControls() {
  addParameterGroup(OLESTR("Unfold Parameters"));
  addStepControls(/*minimum=*/9, kStepTip);
  directionCheckbox =
      addCheckbox(kDirectionCheckbox, OLESTR("Select the Unfold Direction"),
                  OLESTR("Select a reference curve for calculating the unfolding directory"));
  symmetricCheckbox = addCheckbox(kSymmetricCheckbox, OLESTR("The Surfaces Are Symmetrical"),
                                  OLESTR("The all surfaces consist of a symetrical shape."));
}

void qorSwUserPropertyManagerPage::onSelectionCount(LONG count) {
  // One face enables OK, three disable it, and a count of 0 leaves it as it was. While a direction
  // is being picked the count is ignored, so it cannot undo what the edge has just enabled.
  if (!pickingDirection && count > 0) enableOk(count == 1);
}

void qorSwUserPropertyManagerPage::onEdgeSelected(const ComPtr<HostEdge>& edge) {
  // Outside direction picking, an edge must not replace the stored reference.
  if (!pickingDirection) return;
  const auto start = readVertex(fetch(*edge, &HostEdge::getStartVertexObject));
  const auto end = readVertex(fetch(*edge, &HostEdge::getEndVertexObject));

  // A closed edge has no vertices. Keeping the last edge's ends would give the run a direction
  // that belongs to another edge, maybe of another part; it gives none instead.
  if (!start || !end) {
    referenceCurve.reset();
    // Equal ends make the direction a zero vector. OK keeps its present state.
    referenceEnd = referenceStart;
    return;
  }
  referenceCurve = edge;
  referenceStart = *start;
  referenceEnd = *end;
  enableOk(true);
}

ComPtr<PageHandler> qorSwEdgeUserPropertyManagerPage::createHandler() {
  return createObject<qorSwEdgePMPageHandler>();
}

void qorSwEdgeUserPropertyManagerPage::addPageControls() {
  addParameterGroup(OLESTR("Unfold Parameters"));
  // The minimum repeats the lower bound in the tip, so the two have to change together.
  addStepControls(/*minimum=*/10,
                  OLESTR("Input the unfold step number. The No. should be between 10 & 500."));
}

void qorSwEdgeUserPropertyManagerPage::onSelectionCount(LONG count) {
  // Only enables: a count that falls from 2 to 1 leaves OK as it is.
  if (count >= 2) enableOk(true);
}

ComPtr<PageHandler> qorSwMeshUnfoldUserPropertyManagerPage::createHandler() {
  return createObject<qorSwMeshUnfoldPMPageHandler>();
}

void qorSwMeshUnfoldUserPropertyManagerPage::addPageControls() {
  addParameterGroup(OLESTR("Unfold Parameter"));
  innerBoundariesCheckbox =
      addCheckbox(kInnerBoundariesCheckbox, OLESTR("Unfold the inner boundaries"),
                  OLESTR("The surfaces inner boundaries will be unfolded as well"));
}

void qorSwMeshUnfoldUserPropertyManagerPage::onSelectionCount(LONG count) {
  if (count >= 1) enableOk(true);
}

}  // namespace flenvik
