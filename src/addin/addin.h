#pragma once

#include <map>
#include <vector>

#include "addin/flenvik_idl.h"
#include "addin/pages.h"
#include "addin/sinks.h"
#include "host/application.h"
#include "host/callbacks.h"

namespace flenvik {

/// The object that the host creates and connects to. While connected it owns the menu, the three
/// pages, and a sink on every part document and on each of its views.
class CFlenvik final : public DualObject<IFlenvik, IHostAddin> {
 public:
  CFlenvik();

  STDMETHODIMP connectToHost(IDispatch* host, LONG givenCookie, VARIANT_BOOL* connected) override;
  STDMETHODIMP disconnectFromHost(VARIANT_BOOL* disconnected) override;

  STDMETHODIMP About() override;
  STDMETHODIMP AboutUpdate() override { return S_OK; }
  STDMETHODIMP ShowPMP() override { return show(surfacesPage.get()); }
  STDMETHODIMP EnablePMP(LONG* status) override { return enable(surfacesPage.get(), status); }
  STDMETHODIMP ShowEdgePMP() override { return show(ruledPage.get()); }
  STDMETHODIMP EnableEdgePMP(LONG* status) override { return enable(ruledPage.get(), status); }
  STDMETHODIMP ShowMeshUnfoldPMP() override { return show(gapPage.get()); }
  STDMETHODIMP EnableMeshUnfoldPMP(LONG* status) override { return enable(gapPage.get(), status); }

  ComPtr<HostApp> hostApp() const { return app; }

  /// -1 when the host has not told.
  short hostMajorVersion() const { return hostMajor; }
  short hostMinorVersion() const { return hostMinor; }

  /// The type library that describes this host's events.
  TypeLibraryId hostLibrary() const;

 private:
  struct DocumentSinks {
    ComPtr<HostModelDoc> document;
    ComPtr<qorSwPart> part;
    std::vector<ComPtr<qorSwMouse>> mice;
  };

  // addin.cpp
  HRESULT FinalConstruct() override;
  void readHostVersion();
  bool createPages();
  void destroyPages();
  HRESULT show(CommandPage* page);
  HRESULT enable(const CommandPage* page, LONG* status);

  // documents.cpp
  bool attachEventHandlers();
  void detachEventHandlers();
  void onApplicationEvent(const Event& event);
  void onDocumentCreated(IUnknown* document, HostDocumentType type);
  void onDocumentOpened(const WideString& name);
  void attachPartDocument(const ComPtr<HostModelDoc>& document);
  std::vector<ComPtr<qorSwMouse>> attachViews(HostModelDoc& document);
  void linkViewsToPages();

  LONG cookie = -1;
  ComPtr<HostApp> app;
  ComPtr<qorSwUserPropertyManagerPage> surfacesPage;
  ComPtr<qorSwEdgeUserPropertyManagerPage> ruledPage;
  ComPtr<qorSwMeshUnfoldUserPropertyManagerPage> gapPage;
  short hostMajor = -1;
  short hostMinor = -1;
  std::map<HostModelDoc*, DocumentSinks> documentSinks;
  EventSink applicationEvents;
};

}  // namespace flenvik
