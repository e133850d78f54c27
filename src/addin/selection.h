// What the pages, handlers and sinks ask the host about its active document.

#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "host/application.h"
#include "platform/com/com_ptr.h"

namespace flenvik {

/// The object that a getter of the host hands out. Empty when the call fails.
template <class Owner, class Result>
ComPtr<Result> fetch(Owner& owner, HRESULT (STDMETHODCALLTYPE Owner::*getter)(Result**)) {
  Result* result = nullptr;
  return SUCCEEDED((owner.*getter)(&result)) ? ComPtr<Result>::adopt(result) : nullptr;
}

/// Empty when there is none, or no host.
ComPtr<HostModelDoc> findActiveDocument(HostApp* app);

bool isPartDocument(HostModelDoc& document);

/// One selected object. At most one of the pointers is set, by its kind.
struct SelectedObject {
  ComPtr<HostFace> face;
  ComPtr<HostEdge> edge;
  ComPtr<HostRefCurve> curve;
  ComPtr<HostFaceOwner> faceOwner;
};

enum class DocumentFilter { kAny, kPartsOnly };

/// The kinds of object that a reader takes. Objects of other kinds stay empty in its list.
struct SelectionKinds {
  bool faces = false;
  bool edges = false;
  bool curves = false;
  bool faceOwners = false;
};

/// The active document's selection, in order. It is all or nothing: when the host fails to give one
/// face, the pattern of the others would pass for the whole. Only a kind that the reader takes can
/// fail it, so that a page that reads faces alone never blames an edge that it would pass over.
std::vector<SelectedObject> readSelection(HostApp* app, SelectionKinds kinds,
                                          DocumentFilter filter = DocumentFilter::kAny);

/// Adds an object that the list does not hold yet. The page may copy the same selection again, and
/// an edge or curve listed twice would be drawn twice.
template <class Interface>
void appendOnce(std::vector<ComPtr<Interface>>& list, const ComPtr<Interface>& object) {
  const auto isSame = [&](const ComPtr<Interface>& listed) { return listed.get() == object.get(); };
  if (std::ranges::none_of(list, isSame)) list.push_back(object);
}

/// Nothing when the host fails to give them all.
std::optional<std::vector<ComPtr<HostFace>>> readOwnedFaces(HostFaceOwner& owner);

}  // namespace flenvik
