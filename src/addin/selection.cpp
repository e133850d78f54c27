/*
 * Reads the host's active document and its selection into owned pointers for the pages, handlers
 * and sinks. A reader goes from the application to the document, to its selection manager, and
 * then through the objects one by one. Each step that fails ends the read with an empty result, so
 * a caller of readSelection cannot tell a failure from an empty selection.
 */
#include "addin/selection.h"

#include <algorithm>

namespace flenvik {
namespace {

template <class Interface>
bool queryInto(const ComPtr<IUnknown>& object, ComPtr<Interface>& result) {
  result = queryInterface<Interface>(object.get());
  return static_cast<bool>(result);
}

bool readSelectedObject(HostSelectionMgr& manager, LONG index, SelectionKinds kinds,
                        SelectedObject& selected) {
  // The host may have no object for a kind that is of no interest here, so that is no failure yet.
  ComPtr<IUnknown> object;
  manager.getSelectedObject(index, kAnySelectionMark, object.put());
  HostSelectionType type = HostSelectionType::kNothing;
  // Unlike the object, the type is always needed: without it nobody can say whether the reader
  // wanted this object.
  if (FAILED(manager.getSelectedType(index, kAnySelectionMark, &type))) return false;

  switch (type) {
    // A kind that was not asked for succeeds with an empty entry. One that was asked for fails if
    // its interface is not there.
    case HostSelectionType::kFace: return !kinds.faces || queryInto(object, selected.face);
    case HostSelectionType::kEdge:
    case HostSelectionType::kRefEdge: return !kinds.edges || queryInto(object, selected.edge);
    case HostSelectionType::kRefCurve: return !kinds.curves || queryInto(object, selected.curve);
    case HostSelectionType::kFaceOwner:
      return !kinds.faceOwners || queryInto(object, selected.faceOwner);
    default: return true;
  }
}

}  // namespace

ComPtr<HostModelDoc> findActiveDocument(HostApp* app) {
  return app ? fetch(*app, &HostApp::getActiveDoc) : nullptr;
}

bool isPartDocument(HostModelDoc& document) {
  HostDocumentType type = HostDocumentType::kNone;
  return SUCCEEDED(document.getType(&type)) && type == HostDocumentType::kPart;
}

std::vector<SelectedObject> readSelection(HostApp* app, SelectionKinds kinds,
                                          DocumentFilter filter) {
  if (!app) return {};
  app->setFirstSwitch(VARIANT_TRUE);
  app->setSecondSwitch(VARIANT_TRUE);
  const auto document = findActiveDocument(app);
  if (!document || (filter == DocumentFilter::kPartsOnly && !isPartDocument(*document))) return {};

  const auto manager = fetch(*document, &HostModelDoc::getSelectionMgr);
  LONG count = 0;
  if (!manager || FAILED(manager->getSelectedCount(kAnySelectionMark, &count))) return {};
  std::vector<SelectedObject> selection;
  // The host counts selected objects from 1.
  for (LONG index = 1; index <= count; ++index) {
    // The entry is added before it is read, so unwanted kinds keep their place too and the list's
    // size equals the host's count.
    if (!readSelectedObject(*manager, index, kinds, selection.emplace_back())) return {};
  }
  return selection;
}

std::optional<std::vector<ComPtr<HostFace>>> readOwnedFaces(HostFaceOwner& owner) {
  LONG count = 0;
  if (FAILED(owner.getFaceCount(&count)) || count < 0) return std::nullopt;
  std::vector<HostFace*> given(count);
  if (count > 0 && FAILED(owner.getFaces(&count, given.data()))) return std::nullopt;
  // The host writes the count again. With room for 4, a reported 6 is cut to 4 and a negative
  // count to 0, so the list never grows past what was allocated.
  given.resize(std::clamp<LONG>(count, 0, static_cast<LONG>(given.size())));

  std::vector<ComPtr<HostFace>> faces(given.size());
  // Ownership is taken before the check for nulls, so the faces that did arrive are released when
  // the result is refused.
  std::ranges::transform(given, faces.begin(), ComPtr<HostFace>::adopt);
  if (std::ranges::count(given, nullptr) > 0) return std::nullopt;
  return faces;
}

}  // namespace flenvik
