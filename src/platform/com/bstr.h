#pragma once

#include <objbase.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace flenvik {

/// UTF-16 text. `OLECHAR` is not the same type in every build, so write literals as OLESTR("...").
using WideString = std::basic_string<OLECHAR>;
using WideStringView = std::basic_string_view<OLECHAR>;

inline WideString widenAscii(std::string_view text) { return {text.begin(), text.end()}; }

/// Owns a BSTR.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(WideStringView text)
      : string(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(string); }

  BSTR get() const { return string; }
  WideStringView view() const { return {string, SysStringLen(string)}; }

  /// Frees the text and gives the address for an out-argument.
  BSTR* put() {
    SysFreeString(string);
    string = nullptr;
    return &string;
  }

 private:
  BSTR string = nullptr;
};

}  // namespace flenvik
