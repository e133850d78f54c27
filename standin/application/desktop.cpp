/*
 * Plays the host's user interface for add-ins. Loading creates each listed add-in and connects it;
 * the add-in can then call back to register an object for its callbacks and to add menus. Choosing
 * a menu item calls a method of that object by name, and the page that is shown afterwards is the
 * result. The cookie ties these together: it is the key in `addins` and `callbacks`, and each menu
 * item carries one.
 */
#include "standin/application/desktop.h"

#include <algorithm>

#include "platform/com/registry_key.h"
#include "standin/document/text.h"

namespace standin {
namespace {

using flenvik::Bstr;
using flenvik::ComPtr;
using flenvik::WideString;

std::vector<CLSID> listedAddins() {
  flenvik::RegistryKey key;
  key.open(HKEY_LOCAL_MACHINE, OLESTR("SOFTWARE\\Vestrand\\AddIns"));
  std::vector<CLSID> listed;
  OLECHAR name[MAX_PATH];
  for (DWORD index = 0; RegEnumKeyW(key.get(), index, name, MAX_PATH) == ERROR_SUCCESS; ++index) {
    // Subkeys whose names are not class ids are passed over.
    if (CLSID clsid; SUCCEEDED(CLSIDFromString(name, &clsid))) listed.push_back(clsid);
  }
  return listed;
}

}  // namespace

HRESULT Desktop::loadAddins() {
  HRESULT result = S_FALSE;
  for (const CLSID& clsid : listedAddins()) {
    // The first failure ends the loop, but add-ins connected before it stay connected. One that
    // merely declines to connect gives a success code, so the loop goes on.
    if (FAILED(result = loadAddin(clsid))) break;
  }
  return result;
}

HRESULT Desktop::loadAddin(REFCLSID clsid) {
  ComPtr<IHostAddin> addin;
  HRESULT result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IHostAddin),
                                    reinterpret_cast<void**>(addin.put()));
  // The cookie is raised before the connection, because `registerCallbacks` accepts only the
  // latest one, and the add-in calls it with this cookie while connecting.
  const LONG cookie = ++lastCookie;
  VARIANT_BOOL connected = VARIANT_FALSE;
  if (SUCCEEDED(result)) result = addin->connectToHost(this, cookie, &connected);
  if (SUCCEEDED(result) && connected) {
    addins[cookie] = addin;
  } else {
    // The add-in may have registered its object before it failed or declined, and the entry would
    // keep that object alive.
    callbacks.erase(cookie);
  }
  return result;
}

void Desktop::unloadAddins() {
  VARIANT_BOOL disconnected = VARIANT_FALSE;
  // All are told to disconnect while the host still holds its references to them and to their
  // callback objects.
  for (const auto& [cookie, addin] : addins) addin->disconnectFromHost(&disconnected);
  callbacks.clear();
  addins.clear();
}

ViewedDocument& Desktop::createDocument(std::unique_ptr<ViewedDocument> document) {
  // `open` makes the document active before the event is fired, so a listener that asks for the
  // active document gets this one.
  auto& created = static_cast<ViewedDocument&>(open(std::move(document)));
  events.fire(DHostAppEvents::kDocumentCreated,
              {static_cast<IDispatch*>(&created), static_cast<LONG>(created.type), Bstr().get()});
  return created;
}

ViewedDocument& Desktop::openDocument(std::unique_ptr<ViewedDocument> document) {
  auto& opened = static_cast<ViewedDocument&>(open(std::move(document)));
  events.fire(DHostAppEvents::kDocumentOpened, {Bstr(flenvik::widenAscii(opened.name)).get()});
  return opened;
}

void Desktop::closeDocument(ViewedDocument& document) {
  // Fired while the document is still in the list, so listeners can still find it there.
  document.events.fire(DPartDocEvents::kClosing);
  close(document);
}

const MenuItem* Desktop::findItem(const std::string& text) const {
  const HostDocumentType type = activeDocument ? activeDocument->type : HostDocumentType::kNone;
  for (const Menu& menu : menus) {
    const auto item = std::ranges::find(menu.items, text, &MenuItem::text);
    if (menu.type == type && item != menu.items.end()) return &*item;
  }
  return nullptr;
}

std::optional<LONG> Desktop::callAddin(LONG cookie, const WideString& method) const {
  const auto found = callbacks.find(cookie);
  return found == callbacks.end() ? std::nullopt : invokeByName(*found->second, method);
}

bool Desktop::isEnabled(const std::string& itemText) const {
  const MenuItem* item = findItem(itemText);
  // An item without a registered object, a failed call and any answer other than 1 all count as
  // disabled.
  return item && callAddin(item->cookie, item->enableCallback) == 1;
}

Page* Desktop::choose(const std::string& itemText) {
  if (!isEnabled(itemText)) return nullptr;
  for (Page& page : pages) page.pressCancel();  // There is room for one page.
  const MenuItem* item = findItem(itemText);
  callAddin(item->cookie, item->callback);
  // The callback may have made a new page or shown an old one again, so all pages are searched,
  // whatever the callback returned.
  const auto shown = std::ranges::find_if(pages, &Page::isShown);
  return shown == pages.end() ? nullptr : &*shown;
}

std::vector<Menu>::iterator Desktop::findMenu(HostDocumentType type, const std::string& name) {
  return std::ranges::find_if(
      menus, [&](const Menu& menu) { return menu.type == type && menu.name == name; });
}

STDMETHODIMP Desktop::registerCallbacks(HINSTANCE module, IDispatch* object, LONG cookie,
                                        VARIANT_BOOL* done) {
  // Refused when the module or the object is null, or when the cookie is not that of the add-in
  // being connected.
  return guard("HostApp::registerCallbacks", [&] {
    *done = hostBool(module && object && cookie == lastCookie);
    if (*done) callbacks[cookie] = ComPtr(object);
  });
}

STDMETHODIMP Desktop::addMenu(HostDocumentType type, BSTR name, LONG position, LONG* result) {
  return guard("HostApp::addMenu", [&] {
    *result = findMenu(type, textOf(name)) == menus.end() ? 1 : 0;
    if (*result) menus.push_back({type, textOf(name), position, {}});
  });
}

STDMETHODIMP Desktop::addMenuItem(HostDocumentType type, LONG cookie, BSTR text, LONG,
                                  BSTR callback, BSTR enableCallback, BSTR hint, BSTR, LONG* id) {
  *id = 0;
  return guard("HostApp::addMenuItem", [&] {
    const std::string path = textOf(text);
    const size_t at = path.find('@');
    // The text has the form "Item@Menu". Without an '@', `at` is npos and `at + 1` wraps to 0, so
    // the whole text serves as both item and menu name.
    const auto menu = findMenu(type, path.substr(at + 1));
    // The id stays 0 when there is no such menu; otherwise ids count from 1 within the menu.
    if (menu == menus.end()) return;
    menu->items.push_back({path.substr(0, at), textOf(hint), cookie, callback, enableCallback});
    *id = static_cast<LONG>(menu->items.size());
  });
}

STDMETHODIMP Desktop::removeMenu(HostDocumentType type, BSTR name, BSTR, VARIANT_BOOL* done) {
  return guard("HostApp::removeMenu", [&] {
    const auto menu = findMenu(type, textOf(name));
    *done = hostBool(menu != menus.end());
    if (*done) menus.erase(menu);
  });
}

STDMETHODIMP Desktop::createPMPage(BSTR title, LONG, IDispatch* handler, LONG*, HostPMPage** page) {
  return give("HostApp::createPMPage", page, [&]() -> Page* {
    const auto listener = flenvik::queryInterface<IPropertyManagerPage2Handler5>(handler);
    // A handler without this interface gets no page. The deque keeps earlier pages at their
    // addresses when one is added.
    return listener ? &pages.emplace_back(ledger, textOf(title), listener) : nullptr;
  });
}

}  // namespace standin
