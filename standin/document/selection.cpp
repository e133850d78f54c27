/*
 * Stores picked objects with their type and mark, and answers the host's queries by filtering on
 * the mark first. Count, object and type all rest on `marked`, so for one mark the indices from 1
 * to the count are valid until the list changes.
 */
#include "standin/document/selection.h"

namespace standin {

// Each overload sets the type that fits its pointer; once stored as IUnknown, the object no longer
// shows it.
void Selection::add(HostFace* face, LONG mark) {
  entries.push_back({face, HostSelectionType::kFace, mark});
}

void Selection::add(HostEdge* edge, LONG mark) {
  entries.push_back({edge, HostSelectionType::kEdge, mark});
}

void Selection::add(HostRefCurve* curve, LONG mark) {
  entries.push_back({curve, HostSelectionType::kRefCurve, mark});
}

void Selection::add(HostFaceOwner* owner, LONG mark) {
  entries.push_back({owner, HostSelectionType::kFaceOwner, mark});
}

std::vector<Selection::Entry> Selection::marked(LONG mark) const {
  std::vector<Entry> found;
  for (const Entry& entry : entries) {
    if (mark == kAnySelectionMark || entry.mark == mark) found.push_back(entry);
  }
  return found;
}

Selection::Entry Selection::entryAt(LONG index, LONG mark) const {
  // The index counts matching entries only, from 1. With marks 1, 2, 1 in the list, index 2 under
  // mark 1 gives the third entry; index 0 or 3 gives a null object of type kNothing.
  const std::vector<Entry> found = marked(mark);
  if (index < 1 || index > std::ssize(found)) return {nullptr, HostSelectionType::kNothing, 0};
  return found[index - 1];
}

STDMETHODIMP Selection::getSelectedCount(LONG mark, LONG* count) {
  return guard("HostSelectionMgr::getSelectedCount",
               [&] { *count = static_cast<LONG>(marked(mark).size()); });
}

STDMETHODIMP Selection::getSelectedObject(LONG index, LONG mark, IUnknown** object) {
  return give("HostSelectionMgr::getSelectedObject", object,
              [&] { return entryAt(index, mark).object; });
}

STDMETHODIMP Selection::getSelectedType(LONG index, LONG mark, HostSelectionType* type) {
  return guard("HostSelectionMgr::getSelectedType", [&] { *type = entryAt(index, mark).type; });
}

}  // namespace standin
