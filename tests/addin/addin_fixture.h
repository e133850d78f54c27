// These tests run under Wine, on the real Flenvik.dll.

#pragma once

#include <gtest/gtest.h>

#include "platform/com/registry_key.h"
#include "standin/application/commands.h"
#include "standin/application/dialog_reader.h"
#include "support/shapes.h"

namespace flenvik::test {

GUID guidOf(const std::string& text);

constexpr auto kAddinClass = "{90F2CAE4-73C7-49C4-91FB-EE4EF9D9743C}";

/// The DLL, loaded for as long as this lives.
class Library {
 public:
  explicit Library(const WideString& path = builtPath());
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() { FreeLibrary(module); }

  static WideString builtPath();

  template <class... Arguments>
  HRESULT call(const char* name, Arguments... arguments) const {
    auto* address = reinterpret_cast<void*>(GetProcAddress(module, name));
    return reinterpret_cast<HRESULT(WINAPI*)(Arguments...)>(address)(arguments...);
  }

  bool canUnload() const { return call("DllCanUnloadNow") == S_OK; }

  const HMODULE module;
};

/// Gives this process an empty key in the place of a predefined one, so that no other notices
/// what it does to the registry.
class ScratchRegistry {
 public:
  explicit ScratchRegistry(HKEY replaced);
  ~ScratchRegistry();

  /// From now on nothing can be written.
  void spoil() const { RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()); }

 private:
  HKEY replaced;
  WideString path;
};

/// A stand-in host into which the add-in can be loaded. When it goes, it unloads the add-in and
/// fails the test if anything of it is left.
class AddinHost {
 public:
  ~AddinHost();

  standin::ViewedDocument& open(std::string_view shape, const std::string& name = "part",
                                int views = 1);
  std::unique_ptr<standin::ViewedDocument> makeDocument(std::string_view shape,
                                                        const std::string& name = "part",
                                                        int views = 1);

  /// Throws when the page does not open.
  standin::Page& show(standin::Command command);

  /// The add-in's own IDispatch.
  ComPtr<IDispatch> addin() const;

  /// On the application and on all documents and views.
  size_t sinkCount() const;

  standin::Ledger ledger;
  standin::Desktop desktop{ledger};

  /// For a test that makes the host refuse to remove a menu or a sink.
  bool mayKeepLeftovers = false;

 private:
  std::vector<standin::ViewedDocument*> documents;
};

/// Each test gets a freshly loaded DLL, and must leave it free to be unloaded.
class AddinTest : public testing::Test {
 protected:
  ~AddinTest() override { EXPECT_TRUE(library.canUnload()); }

  standin::Apartment apartment;
  Library library;
  standin::DialogReader reader;
};

constexpr standin::Command kCommands[] = {standin::Command::kUnfold, standin::Command::kRuled,
                                          standin::Command::kGap};

}  // namespace flenvik::test
