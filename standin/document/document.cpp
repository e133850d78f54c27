/*
 * Answers the host's calls on a document out of its own members: the selection, the sketch manager
 * and the link to the next document. Clearing the selection, preparing output and asking for a
 * recent feature are also written to the sketch manager's journal, so they stand in one sequence
 * with the calls made on that manager itself.
 */
#include "standin/document/document.h"

namespace standin {

Document::Document(Ledger& ledger, const TopoDS_Shape& shape, std::string name)
    : HostObject(ledger, "HostModelDoc", &__uuidof(HostModelDoc)),
      name(std::move(name)),
      part(ledger, shape),
      selection(ledger),
      sketchManager(ledger) {}

STDMETHODIMP Document::getType(HostDocumentType* result) {
  return guard("HostModelDoc::getType", [&] { *result = type; });
}

STDMETHODIMP Document::getLengthUnit(LONG* unit) {
  return guard("HostModelDoc::getLengthUnit", [&] { *unit = lengthUnit; });
}

STDMETHODIMP Document::getSelectionMgr(HostSelectionMgr** manager) {
  return give("HostModelDoc::getSelectionMgr", manager, [&] { return &selection; });
}

// `all` is only noted: the list is emptied whatever its value. The entries hold no references, so
// there is nothing to release.
STDMETHODIMP Document::clearSelection(VARIANT_BOOL all) {
  return guard("HostModelDoc::clearSelection", [&] {
    sketchManager.note("clearSelection", all);
    selection.entries.clear();
  });
}

STDMETHODIMP Document::getSketchManager(HostSketchManager** manager) {
  return give("HostModelDoc::getSketchManager", manager, [&] { return &sketchManager; });
}

STDMETHODIMP Document::prepareOutput() {
  return guard("HostModelDoc::prepareOutput",
               [&] { sketchManager.journal.emplace_back("prepareOutput"); });
}

// The position is noted before the lookup, so the journal also shows calls that find nothing, such
// as position 0 in a document without sketches.
STDMETHODIMP Document::getRecentFeature(LONG position, HostFeature** feature) {
  return give("HostModelDoc::getRecentFeature", feature, [&] {
    sketchManager.note("getRecentFeature", position);
    return sketchManager.recentFeature(position);
  });
}

STDMETHODIMP Document::getFirstView(HostModelView** view) {
  return give("HostModelDoc::getFirstView", view, [] { return nullptr; });
}

STDMETHODIMP Document::getNextDocument(HostModelDoc** document) {
  return give("HostModelDoc::getNextDocument", document, [&] { return next; });
}

}  // namespace standin
