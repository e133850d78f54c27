/*
 * Connects the add-in to the host and takes it down again. Connecting goes in steps that depend on
 * each other: the application pointer, the callbacks, the host's version, the event sinks, the
 * menus and last the pages, which are then handed to the views already attached. The menu commands
 * go through `show` and `enable`, which accept a page that was never made.
 */
#include "addin/addin.h"

#include <cwchar>

#include "addin/about_box.h"
#include "addin/menus.h"
#include "addin/selection.h"
#include "host/events.h"

namespace flenvik {
namespace {

constexpr short kUnknown = -1;

// Leaves an empty pointer alone, so it can run on pages that were never made or are already gone.
template <class Page>
void destroyPage(ComPtr<Page>& page) {
  if (page) page->closePage();
  page.reset();
}

}  // namespace

// The sink's callback uses this object. `applicationEvents` is declared last in the class and so
// is destroyed first, before the members that the callback reaches.
CFlenvik::CFlenvik()
    : applicationEvents(__uuidof(DHostAppEvents),
                        [this](const Event& event) { onApplicationEvent(event); }) {
  expose<IHostAddin>(HostPublished);
}

HRESULT CFlenvik::FinalConstruct() {
  cookie = hostMajor = hostMinor = kUnknown;
  return S_OK;
}

STDMETHODIMP CFlenvik::connectToHost(IDispatch* host, LONG givenCookie, VARIANT_BOOL* connected) {
  if (!connected) return E_POINTER;
  *connected = VARIANT_FALSE;
  cookie = givenCookie;
  app = queryInterface<HostApp>(host);
  if (!app) return E_FAIL;

  VARIANT_BOOL accepted = VARIANT_FALSE;
  const HINSTANCE instance = ComModule::current().instance();
  // A call that succeeds but leaves `accepted` false counts as a refusal.
  if (FAILED(app->registerCallbacks(instance, this, cookie, &accepted)) || !accepted) return E_FAIL;

  // Must come before the sinks are attached, because `hostLibrary` passes the version on to them.
  readHostVersion();
  if (!attachEventHandlers()) return E_FAIL;
  if (!addMenus(*app, cookie)) {
    removeMenus(*app);
    detachEventHandlers();
    return E_FAIL;
  }

  // Failing here does not fail the connection: the menus stay, and with null pages their commands
  // do nothing and report 0.
  if (!createPages()) destroyPages();
  // Views of documents that were already open got their sinks before the pages existed, so they
  // are linked now.
  linkViewsToPages();
  *connected = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP CFlenvik::disconnectFromHost(VARIANT_BOOL* disconnected) {
  // Comes before the pointer check, so the sinks are detached even when the call returns
  // E_POINTER.
  detachEventHandlers();
  if (!disconnected) return E_POINTER;
  if (app) {
    removeMenus(*app);
    destroyPages();
    app.reset();
  }
  *disconnected = VARIANT_TRUE;
  return S_OK;
}

// The host's type library has the minor version 0 whatever the revision, so of "31.1.0" only the
// first number is read.
void CFlenvik::readHostVersion() {
  Bstr revision;
  if (FAILED(app->getVersionString(revision.put()))) return;
  const WideStringView text = revision.view();
  const size_t dot = text.find('.');
  if (dot == WideStringView::npos) return;
  hostMajor = static_cast<short>(std::wcstol(revision.get(), nullptr, 10));
  // "31.1.0" gives 31 and 0. "31.1" has no second dot, so the minor version stays -1, and text
  // without a dot leaves both at -1.
  if (text.find('.', dot + 1) != WideStringView::npos) hostMinor = 0;
}

// An unknown version of -1 turns into 65535 in the cast to WORD.
TypeLibraryId CFlenvik::hostLibrary() const {
  return {kHostLibrary, static_cast<WORD>(hostMajorVersion()),
          static_cast<WORD>(hostMinorVersion())};
}

// The last page that could be made decides the result.
bool CFlenvik::createPages() {
  bool ready = false;
  const auto create = [&]<class Page>(ComPtr<Page>& page) {
    page = createObject<Page>();
    if (page) ready = page->init(*this);
  };
  create(surfacesPage);
  create(ruledPage);
  create(gapPage);
  return ready;
}

void CFlenvik::destroyPages() {
  destroyPage(surfacesPage);
  destroyPage(ruledPage);
  destroyPage(gapPage);
}

HRESULT CFlenvik::show(CommandPage* page) {
  if (const auto document = page ? findActiveDocument(app.get()) : nullptr) {
    // The old selection is dropped before the page appears, so picking starts from nothing.
    document->clearSelection(VARIANT_TRUE);
    page->showPage();
  }
  return S_OK;
}

HRESULT CFlenvik::enable(const CommandPage* page, LONG* status) {
  if (!status) return E_POINTER;
  *status = page && findActiveDocument(app.get()) ? 1 : 0;
  return S_OK;
}

STDMETHODIMP CFlenvik::About() {
  CqorAboutDlg2().run(GetActiveWindow());
  return S_OK;
}

}  // namespace flenvik
