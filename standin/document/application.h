#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/application.h"
#include "standin/document/document.h"
#include "standin/document/progress_bar.h"
#include "standin/geometry/modeler.h"

namespace standin {

/// The host without a user interface: all that the unfolding code needs. Menus, callbacks and pages
/// answer E_NOTIMPL. The ledger must outlive it.
class Application : public HostObject<HostApp> {
 public:
  explicit Application(Ledger& ledger);

  /// Adds a document and makes it the active one.
  Document& open(std::unique_ptr<Document> document);
  Document& open(const TopoDS_Shape& shape, const std::string& name = "part");

  /// The document is no longer listed, but lives on for those who hold a reference to it.
  void close(Document& document);

  Document* activeDocument = nullptr;
  ProgressBar progressBar;
  bool hasProgressBar = true;
  bool firstSwitch = false;
  bool secondSwitch = false;
  std::string version = "31.1.0";

  STDMETHODIMP getActiveDoc(HostModelDoc** document) override;
  STDMETHODIMP getFirstDocument(HostModelDoc** document) override;
  STDMETHODIMP findDocument(BSTR name, HostModelDoc** document) override;
  STDMETHODIMP getModeler(HostModeler** result) override;
  STDMETHODIMP getProgressBar(HostProgressBar** bar, VARIANT_BOOL* status) override;
  STDMETHODIMP setFirstSwitch(VARIANT_BOOL on) override;
  STDMETHODIMP setSecondSwitch(VARIANT_BOOL on) override;
  STDMETHODIMP getToggle(LONG selector, VARIANT_BOOL* state) override;
  STDMETHODIMP getVersionString(BSTR* text) override;

  STDMETHODIMP registerCallbacks(HINSTANCE, IDispatch*, LONG, VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP addMenu(HostDocumentType, BSTR, LONG, LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP addMenuItem(HostDocumentType, LONG, BSTR, LONG, BSTR, BSTR, BSTR, BSTR,
                           LONG*) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP removeMenu(HostDocumentType, BSTR, BSTR, VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP createPMPage(BSTR, LONG, IDispatch*, LONG*, HostPMPage**) override {
    return E_NOTIMPL;
  }

 private:
  /// The link of the list that points to `document`; for null, the end of the list.
  Document*& linkTo(const Document* document);

  Modeler modeler;
  std::vector<std::unique_ptr<Document>> documents;  ///< The closed ones too.
  Document* firstDocument = nullptr;
};

}  // namespace standin
