#pragma once

#include <objbase.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "standin/geometry/ledger.h"

namespace standin {

/// The host's "true" is -1, so an add-in that compares with 1 is found out.
inline VARIANT_BOOL hostBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

/// The base of every object that the stand-in hands out. The stand-in owns it: references are only
/// counted, in the ledger, and the last release frees nothing.
template <class Interface>
class HostObject : public Interface {
 public:
  /// `id` is null for an interface that is never queried for.
  HostObject(Ledger& ledger, const std::string& interfaceName, const IID* id = nullptr)
      : ledger(ledger), account(ledger.account(interfaceName)), id(id) {}
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;
  virtual ~HostObject() = default;

  STDMETHODIMP QueryInterface(REFIID wanted, void** object) override {
    const bool known = wanted == __uuidof(IUnknown) || (id && wanted == *id);
    *object = known ? static_cast<Interface*>(this) : nullptr;
    if (!known) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  STDMETHODIMP_(ULONG) AddRef() override {
    ++account.held;
    return ++references;
  }

  STDMETHODIMP_(ULONG) Release() override {
    if (references == 0) {
      ++account.overReleased;
      return 0;
    }
    --account.held;
    return --references;
  }

 protected:
  /// Runs the body of an interface method, unless the ledger has a fault for `call`. An exception
  /// becomes E_FAIL. The body returns an HRESULT or nothing.
  template <class Body>
  HRESULT guard(std::string_view call, Body body, bool givesObject = false) noexcept {
    try {
      if (const auto fault = ledger.enter(call, givesObject)) {
        return *fault == Fault::Kind::kNullObject ? S_OK : E_FAIL;
      }
      if constexpr (std::is_void_v<decltype(body())>) {
        body();
        return S_OK;
      } else {
        return body();
      }
    } catch (...) {
      return E_FAIL;
    }
  }

  /// A guarded method that hands out the object, or the null, that `find` returns.
  template <class T, class Find>
  HRESULT give(std::string_view call, T** object, Find find) noexcept {
    *object = nullptr;
    const auto handOut = [&] { *object = referenced<T>(find()); };
    return guard(call, handOut, true);
  }

  /// A guarded method that fills the caller's array. A fault leaves the array as it was.
  template <class T, class Objects>
  HRESULT giveAll(std::string_view call, T** array, const Objects& objects) noexcept {
    const auto handOut = [&] {
      for (T* object : objects) *array++ = referenced(object);
    };
    return guard(call, handOut, true);
  }

  /// A guarded method that answers yes or no.
  HRESULT tell(std::string_view call, VARIANT_BOOL* answer, bool value) noexcept {
    return guard(call, [&] { *answer = hostBool(value); });
  }

  template <class T>
  static T* referenced(T* object) {
    if (object) object->AddRef();
    return object;
  }

  Ledger& ledger;

 private:
  Ledger::Account& account;
  const IID* id;
  ULONG references = 0;
};

/// A host object `Base` with further interfaces, such as IDispatch, on the same count.
template <class Base, class... Interfaces>
class Extended : public Base, public Interfaces... {
 public:
  using Base::Base;

  STDMETHODIMP QueryInterface(REFIID wanted, void** object) override {
    if ((offer<Interfaces>(wanted, object) || ...)) return S_OK;
    return Base::QueryInterface(wanted, object);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return Base::AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return Base::Release(); }

 private:
  template <class Interface>
  bool offer(REFIID wanted, void** object) {
    if (wanted != __uuidof(Interface)) return false;
    *object = static_cast<Interface*>(this);
    AddRef();
    return true;
  }
};

}  // namespace standin
