#include "addin/addin_fixture.h"

#include "platform/com/module_path.h"

namespace flenvik::test {

GUID guidOf(const std::string& text) {
  GUID guid{};
  EXPECT_EQ(IIDFromString(widenAscii(text).c_str(), &guid), S_OK) << text;
  return guid;
}

Library::Library(const WideString& path) : module(LoadLibraryW(path.c_str())) {
  if (!module) throw std::runtime_error("Flenvik.dll cannot be loaded");
}

WideString Library::builtPath() {
  // The search starts one character before the last, which passes over a closing backslash:
  // `C:\out\tests\` gives `C:\out\windows\Flenvik.dll`.
  const WideString folder = pathBesideModule(nullptr, {});
  return folder.substr(0, folder.rfind('\\', folder.size() - 2)) + OLESTR("\\windows\\Flenvik.dll");
}

ScratchRegistry::ScratchRegistry(HKEY replaced)
    : replaced(replaced),
      path(widenAscii("Software\\FlenvikTest-" + std::to_string(GetCurrentProcessId()) + "-" +
                      std::to_string(HandleToULong(replaced)))) {
  // Process ids come round again, so a key of the same name may be left from an earlier run.
  spoil();
  RegistryKey key;
  EXPECT_EQ(key.create(HKEY_CURRENT_USER, path), ERROR_SUCCESS);
  EXPECT_EQ(RegOverridePredefKey(replaced, key.get()), ERROR_SUCCESS);
}

ScratchRegistry::~ScratchRegistry() {
  // The override goes first: with HKEY_CURRENT_USER replaced, spoil() would look for the path
  // inside the scratch key itself.
  RegOverridePredefKey(replaced, nullptr);
  spoil();
}

AddinHost::~AddinHost() {
  // Unloading comes before the counts, which would otherwise find the menus and sinks still in
  // use.
  desktop.unloadAddins();
  EXPECT_EQ(ledger.imbalance(), "");
  if (mayKeepLeftovers) return;
  EXPECT_EQ(desktop.menus.size(), 0);
  EXPECT_EQ(sinkCount(), 0);
}

std::unique_ptr<standin::ViewedDocument> AddinHost::makeDocument(std::string_view shape,
                                                                 const std::string& name,
                                                                 int views) {
  auto document = std::make_unique<standin::ViewedDocument>(ledger, *makeShape(shape), name, views);
  documents.push_back(document.get());
  return document;
}

standin::ViewedDocument& AddinHost::open(std::string_view shape, const std::string& name,
                                         int views) {
  return desktop.openDocument(makeDocument(shape, name, views));
}

standin::Page& AddinHost::show(standin::Command command) {
  standin::Page* page = desktop.choose(menuItemOf(command));
  if (!page) throw std::runtime_error("the page did not open");
  return *page;
}

ComPtr<IDispatch> AddinHost::addin() const {
  return queryInterface<IDispatch>(desktop.addins.begin()->second.get());
}

size_t AddinHost::sinkCount() const {
  size_t count = desktop.events.sinks.size();
  for (const standin::ViewedDocument* document : documents) {
    count += document->events.sinks.size();
    for (const standin::View& view : document->views) count += view.mouse.events.sinks.size();
  }
  return count;
}

}  // namespace flenvik::test
