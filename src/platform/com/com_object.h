#pragma once

#include <new>

#include "platform/com/com_ptr.h"

namespace flenvik {

/// The identity and lifetime of an apartment-threaded COM object, which may be aggregated. It keeps
/// the module loaded while it lives. Classes derive from `Implements`, not from this.
class ComObject {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  /// Finishes an object fresh from `construct` and gives its first reference. On failure the
  /// object is gone. With an `outer` object, `iid` must be IUnknown.
  static HRESULT start(ComObject* fresh, IUnknown* outer, REFIID iid, void** object);

 protected:
  ComObject();
  virtual ~ComObject();

  /// Runs once the object is whole and may be handed to others.
  virtual HRESULT FinalConstruct() { return S_OK; }

  /// The interface, without a new reference, or null. IUnknown is never asked for.
  virtual IUnknown* findInterface(REFIID iid) = 0;

  /// Where every interface sends the methods of IUnknown: to the outer object, if there is one.
  IUnknown& controller() { return outer ? *outer : identity; }

 private:
  /// The one IUnknown that does not delegate.
  class Identity final : public IUnknown {
   public:
    explicit Identity(ComObject& owner) : owner(owner) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

   private:
    ComObject& owner;
    ULONG references = 0;
  };

  Identity identity{*this};
  IUnknown* outer = nullptr;
};

/// Gives all of `Bases` one IUnknown.
template <class... Bases>
class Implements : public ComObject, public Bases... {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** object) final {
    return controller().QueryInterface(iid, object);
  }
  STDMETHODIMP_(ULONG) AddRef() final { return controller().AddRef(); }
  STDMETHODIMP_(ULONG) Release() final { return controller().Release(); }
};

/// For an object map.
template <class Class>
ComObject* construct() {
  return new (std::nothrow) Class;
}

/// Makes an object for use inside the library. Empty on failure.
template <class Class, class... Arguments>
ComPtr<Class> createObject(Arguments&&... arguments) {
  Class* fresh = new (std::nothrow) Class(std::forward<Arguments>(arguments)...);
  void* identity = nullptr;
  if (FAILED(ComObject::start(fresh, nullptr, IID_IUnknown, &identity))) return nullptr;
  return ComPtr<Class>::adopt(fresh);
}

}  // namespace flenvik
