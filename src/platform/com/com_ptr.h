#pragma once

#include <objbase.h>

#include <concepts>
#include <cstddef>
#include <utility>

namespace flenvik {

/// Holds one reference to a COM interface.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}

  /// Takes a reference of its own; the caller keeps the one that it has.
  explicit ComPtr(T* borrowed) : object(borrowed) {
    if (object) object->AddRef();
  }

  ComPtr(const ComPtr& other) : ComPtr(other.object) {}
  ComPtr(ComPtr&& other) noexcept : object(other.detach()) {}

  template <std::derived_from<T> Derived>
  ComPtr(const ComPtr<Derived>& other) : ComPtr(static_cast<T*>(other.get())) {}

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object, other.object);
    return *this;
  }

  ~ComPtr() { reset(); }

  /// Takes over the caller's reference.
  static ComPtr adopt(T* owned) {
    ComPtr result;
    result.object = owned;
    return result;
  }

  /// Hands the reference to the caller.
  [[nodiscard]] T* detach() { return std::exchange(object, nullptr); }

  void reset() {
    if (T* held = detach()) held->Release();
  }

  /// Lets go of the object and gives the address for an out-argument.
  T** put() {
    reset();
    return &object;
  }

  T* get() const { return object; }
  T* operator->() const { return object; }
  T& operator*() const { return *object; }
  explicit operator bool() const { return object != nullptr; }
  bool operator==(const ComPtr&) const = default;

 private:
  T* object = nullptr;
};

/// The object's interface `T`; empty when there is no object or it lacks that interface.
template <class T>
ComPtr<T> queryInterface(IUnknown* object) {
  void* found = nullptr;
  if (!object || FAILED(object->QueryInterface(__uuidof(T), &found))) return nullptr;
  return ComPtr<T>::adopt(static_cast<T*>(found));
}

}  // namespace flenvik
