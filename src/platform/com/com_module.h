#pragma once

#include <span>

#include "platform/com/com_ptr.h"
#include "platform/com/type_library.h"

namespace flenvik {

class ComObject;

/// One class that the library serves.
struct ObjectMapEntry {
  const CLSID& clsid;
  ComObject* (*construct)();  ///< Gives null when there is no memory.
  UINT script;                ///< The resource id of its registry script.
};

/// An in-process server: its classes, its registration and the count that keeps it loaded. A
/// library has exactly one, as a static object.
class ComModule {
 public:
  struct Description {
    std::span<const ObjectMapEntry> objectMap;
    TypeLibraryId library;  ///< Embedded as the resource TYPELIB 1.
    const OLECHAR* appId;
    UINT appIdScript;
  };

  explicit ComModule(const Description& description);
  ComModule(const ComModule&) = delete;
  ComModule& operator=(const ComModule&) = delete;

  static ComModule& current();

  HINSTANCE instance() const { return handle; }
  void setInstance(HINSTANCE loaded) { handle = loaded; }
  const TypeLibraryId& library() const { return description.library; }

  void lock() { InterlockedIncrement(&lockCount); }
  void unlock() { InterlockedDecrement(&lockCount); }
  bool canUnload() const { return lockCount < 1; }

  HRESULT getClassObject(REFCLSID clsid, REFIID iid, void** object) const;

  /// Both give the first failure.
  HRESULT registerServer() const;
  HRESULT unregisterServer() const;

  /// The module's own library comes from its file, any other from the registry.
  HRESULT loadTypeLibrary(const TypeLibraryId& id, ComPtr<ITypeLib>& loaded) const;

 private:
  Description description;
  HINSTANCE handle = nullptr;
  LONG lockCount = 0;
};

}  // namespace flenvik
