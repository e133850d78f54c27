// IDispatch from type libraries.

#pragma once

#include <vector>

#include "platform/com/com_module.h"
#include "platform/com/com_object.h"

namespace flenvik {

/// The interfaces of one object, with the type information of each. A name or a dispatch id is
/// looked for in one after the other. A library is loaded only when it is needed.
class InterfaceTable {
 public:
  void add(REFIID iid, IUnknown* pointer, const TypeLibraryId& library);

  /// The first interface also serves as IDispatch.
  IUnknown* find(REFIID iid) const;

  HRESULT getTypeInfo(UINT index, ITypeInfo** type);
  HRESULT getIdsOfNames(LPOLESTR* names, UINT count, DISPID* ids);
  HRESULT invoke(DISPID id, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                 EXCEPINFO* exception, UINT* badArgument);

 private:
  struct Entry {
    HRESULT loadType();

    IID iid;
    IUnknown* pointer;
    TypeLibraryId library;
    ComPtr<ITypeInfo> type;
  };

  std::vector<Entry> entries;
};

/// A COM object whose interfaces, and whose IDispatch, come from an `InterfaceTable`. The first of
/// `Bases` derives from IDispatch.
template <class... Bases>
class DispatchObject : public Implements<Bases...> {
 public:
  STDMETHODIMP GetTypeInfoCount(UINT* count) final {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** type) final {
    return interfaces.getTypeInfo(index, type);
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) final {
    return interfaces.getIdsOfNames(names, count, ids);
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                      EXCEPINFO* exception, UINT* badArgument) override {
    return interfaces.invoke(id, flags, arguments, result, exception, badArgument);
  }

 protected:
  InterfaceTable interfaces;

 private:
  IUnknown* findInterface(REFIID iid) final { return interfaces.find(iid); }
};

/// A COM object whose default interface is `Dual`, from the module's own type library.
template <class Dual, class... Bases>
class DualObject : public DispatchObject<Dual, Bases...> {
 protected:
  DualObject() { expose<Dual>(ComModule::current().library()); }

  /// Offers one more of the object's interfaces, as `library` describes it.
  template <class Interface>
  void expose(const TypeLibraryId& library) {
    this->interfaces.add(__uuidof(Interface), static_cast<Interface*>(this), library);
  }
};

}  // namespace flenvik
