/*
 * Ties a part to what is picked on it and to the sketches drawn beside it, as one host document.
 * The selection and the sketch manager are members that the host receives by address, so those
 * pointers must not be used once the document is gone.
 */
#pragma once

#include <string>

#include "host/document.h"
#include "standin/document/selection.h"
#include "standin/document/sketch_manager.h"
#include "standin/geometry/part.h"

namespace standin {

/// A document without views or events; `Extended` adds the interfaces that those need.
class Document : public HostObject<HostModelDoc> {
 public:
  Document(Ledger& ledger, const TopoDS_Shape& shape, std::string name);

  const std::string name;
  HostDocumentType type = HostDocumentType::kPart;
  LONG lengthUnit = 0;  ///< Millimetres.
  Part part;
  // Declared after the part, so it is destroyed before the objects that its entries point to.
  Selection selection;
  SketchManager sketchManager;
  // Not owned; null ends the list.
  Document* next = nullptr;  ///< Kept by the application.

  STDMETHODIMP getType(HostDocumentType* result) override;
  STDMETHODIMP getLengthUnit(LONG* unit) override;
  STDMETHODIMP getSelectionMgr(HostSelectionMgr** manager) override;
  STDMETHODIMP clearSelection(VARIANT_BOOL all) override;
  STDMETHODIMP getSketchManager(HostSketchManager** manager) override;
  STDMETHODIMP prepareOutput() override;
  STDMETHODIMP getRecentFeature(LONG position, HostFeature** feature) override;
  STDMETHODIMP getFirstView(HostModelView** view) override;
  STDMETHODIMP getNextDocument(HostModelDoc** document) override;
};

}  // namespace standin
