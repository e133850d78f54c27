/*
 * Holds the picked objects of a document in a public list and lets the host count and read them by
 * mark. Nothing is cached: each query filters the list as it then is.
 */
#pragma once

#include <vector>

#include "host/document.h"
#include "standin/geometry/host_object.h"

namespace standin {

class Selection final : public HostObject<HostSelectionMgr> {
 public:
  struct Entry {
    IUnknown* object;  ///< Owned by the part; the selection holds no reference.
    HostSelectionType type;
    // Set by whoever adds the entry. A query matches it by equality, or takes every entry when it
    // asks for kAnySelectionMark.
    LONG mark;
  };

  explicit Selection(Ledger& ledger) : HostObject(ledger, "HostSelectionMgr") {}

  /// In the order of picking.
  std::vector<Entry> entries;

  void add(HostFace* face, LONG mark = 0);
  void add(HostEdge* edge, LONG mark = 0);
  void add(HostRefCurve* curve, LONG mark = 0);
  void add(HostFaceOwner* owner, LONG mark = 0);

  STDMETHODIMP getSelectedCount(LONG mark, LONG* count) override;
  STDMETHODIMP getSelectedObject(LONG index, LONG mark, IUnknown** object) override;
  STDMETHODIMP getSelectedType(LONG index, LONG mark, HostSelectionType* type) override;

 private:
  std::vector<Entry> marked(LONG mark) const;
  // An index out of range gives an entry with a null object.
  Entry entryAt(LONG index, LONG mark) const;
};

}  // namespace standin
