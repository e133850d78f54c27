#pragma once

#include <objbase.h>
#include <oleauto.h>

namespace flenvik {

/// Owns a VARIANT and whatever it holds.
class Variant {
 public:
  Variant() { VariantInit(&value); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&value); }

  const VARIANT* get() const { return &value; }

  /// Clears the value and gives the address for an out-argument.
  VARIANT* put() {
    VariantClear(&value);
    return &value;
  }

 private:
  VARIANT value;
};

}  // namespace flenvik
