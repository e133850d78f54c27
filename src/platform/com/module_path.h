#pragma once

#include "platform/com/bstr.h"

namespace flenvik {

/// The full path of a loaded module, however long; null means the program. Empty on failure.
inline WideString modulePath(HMODULE module) {
  for (WideString path(MAX_PATH, 0);; path.resize(2 * path.size())) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return path.substr(0, length);
  }
}

/// The path of a file in the module's folder.
inline WideString pathBesideModule(HMODULE module, const WideString& name) {
  const WideString path = modulePath(module);
  return path.substr(0, path.rfind('\\')) + OLESTR("\\") + name;
}

}  // namespace flenvik
