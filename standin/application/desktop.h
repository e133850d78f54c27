#pragma once

#include <deque>
#include <map>

#include "standin/application/page.h"
#include "standin/application/viewed_document.h"
#include "standin/document/application.h"

namespace standin {

struct MenuItem {
  std::string text;
  std::string hint;
  LONG cookie;
  flenvik::WideString callback;
  flenvik::WideString enableCallback;
};

struct Menu {
  HostDocumentType type;
  std::string name;
  LONG position;
  std::vector<MenuItem> items;
};

/// The host with its user interface: add-ins, menus, pages and events. It needs an `Apartment`.
class Desktop final : public EventSource<Application, DHostAppEvents> {
 public:
  using EventSource::EventSource;
  ~Desktop() override { unloadAddins(); }

  /// Creates and connects the add-ins that the registry lists, and gives the first failure. One
  /// that does not connect is let go at once. S_FALSE when none is listed.
  HRESULT loadAddins();
  void unloadAddins();

  /// The two ways in which a document arrives, each with its own event. It becomes the active one.
  ViewedDocument& createDocument(std::unique_ptr<ViewedDocument> document);
  ViewedDocument& openDocument(std::unique_ptr<ViewedDocument> document);
  void closeDocument(ViewedDocument& document);

  /// Both look in the menus for the active document's type.
  bool isEnabled(const std::string& itemText) const;

  /// Gives the page that the command shows. Null when it shows none, or the item is not enabled.
  Page* choose(const std::string& itemText);

  /// By their cookies.
  std::map<LONG, flenvik::ComPtr<IHostAddin>> addins;
  std::vector<Menu> menus;
  std::deque<Page> pages;

  STDMETHODIMP registerCallbacks(HINSTANCE module, IDispatch* object, LONG cookie,
                                 VARIANT_BOOL* done) override;
  STDMETHODIMP addMenu(HostDocumentType type, BSTR name, LONG position, LONG* result) override;
  STDMETHODIMP addMenuItem(HostDocumentType type, LONG cookie, BSTR text, LONG position,
                           BSTR callback, BSTR enableCallback, BSTR hint, BSTR bitmapPath,
                           LONG* id) override;
  STDMETHODIMP removeMenu(HostDocumentType type, BSTR name, BSTR callback,
                          VARIANT_BOOL* done) override;
  STDMETHODIMP createPMPage(BSTR title, LONG options, IDispatch* handler, LONG* errors,
                            HostPMPage** page) override;

 private:
  HRESULT loadAddin(REFCLSID clsid);
  std::vector<Menu>::iterator findMenu(HostDocumentType type, const std::string& name);
  const MenuItem* findItem(const std::string& text) const;
  std::optional<LONG> callAddin(LONG cookie, const flenvik::WideString& method) const;

  std::map<LONG, flenvik::ComPtr<IDispatch>> callbacks;
  LONG lastCookie = 0;
};

}  // namespace standin
