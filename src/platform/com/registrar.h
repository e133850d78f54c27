#pragma once

#include <vector>

#include "platform/com/bstr.h"

namespace flenvik {

enum class Registration { kRegister, kUnregister };

/// Runs registry scripts: ASCII resources of the type "REGISTRY", which draw a tree of keys.
///
///     HKCR {
///       NoRemove CLSID {                        unregistering keeps this key
///         ForceRemove {...} = s 'Text' {        registering empties this key first
///           Server = s '%MODULE%' {             a key and its default value
///             val Count = d '1'                 a named value; s is text, d a number
///     } } } }
///
/// Words are parted by white space. Unregistering removes every key that is not marked NoRemove.
class Registrar {
 public:
  struct Replacement {
    WideString placeholder;
    WideString text;
  };

  Registrar(HINSTANCE module, std::vector<Replacement> replacements)
      : module(module), replacements(std::move(replacements)) {}

  /// Stops at the first failure. A malformed script changes nothing.
  HRESULT run(UINT scriptId, Registration direction) const;

 private:
  HINSTANCE module;
  std::vector<Replacement> replacements;
};

}  // namespace flenvik
