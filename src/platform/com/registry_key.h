#pragma once

#include <objbase.h>

#include <optional>
#include <utility>

#include "platform/com/bstr.h"

namespace flenvik {

/// Owns an open registry key.
class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() { close(); }

  /// Both give a Windows error code. `create` also opens a key that exists.
  LSTATUS open(HKEY parent, const WideString& path, REGSAM access = KEY_READ) {
    close();
    return RegOpenKeyExW(parent, path.c_str(), 0, access, &key);
  }
  LSTATUS create(HKEY parent, const WideString& path) {
    close();
    return RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  }

  HKEY get() const { return key; }

  /// A text value of any length. The empty name is the key's default value.
  std::optional<WideString> readText(const WideString& name = {}) const {
    const auto read = [&](OLECHAR* buffer, DWORD& bytes) {
      return RegGetValueW(key, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &bytes);
    };
    DWORD bytes = 0;
    if (read(nullptr, bytes) != ERROR_SUCCESS) return std::nullopt;
    WideString buffer(bytes / sizeof(OLECHAR) + 1, 0);
    if (read(buffer.data(), bytes) != ERROR_SUCCESS) return std::nullopt;
    buffer.resize(buffer.find(OLECHAR{0}));
    return buffer;
  }

  LSTATUS writeText(const WideString& name, const WideString& text) const {
    return write(name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(OLECHAR));
  }
  LSTATUS writeNumber(const WideString& name, DWORD number) const {
    return write(name, REG_DWORD, &number, sizeof number);
  }

 private:
  LSTATUS write(const WideString& name, DWORD type, const void* data, size_t bytes) const {
    return RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data),
                          static_cast<DWORD>(bytes));
  }

  void close() {
    if (key) RegCloseKey(std::exchange(key, nullptr));
  }

  HKEY key = nullptr;
};

}  // namespace flenvik
