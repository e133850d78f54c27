#include "platform/com/com_object.h"

#include "platform/com/com_module.h"

namespace flenvik {

ComObject::ComObject() { ComModule::current().lock(); }

ComObject::~ComObject() { ComModule::current().unlock(); }

HRESULT ComObject::start(ComObject* fresh, IUnknown* outer, REFIID iid, void** object) {
  if (!fresh) return E_OUTOFMEMORY;
  const ComPtr<IUnknown> identity(&fresh->identity);
  if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
  fresh->outer = outer;
  const HRESULT result = fresh->FinalConstruct();
  return FAILED(result) ? result : identity->QueryInterface(iid, object);
}

STDMETHODIMP ComObject::Identity::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  IUnknown* found = iid == IID_IUnknown ? this : owner.findInterface(iid);
  *object = found;
  if (!found) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) ComObject::Identity::AddRef() { return ++references; }

STDMETHODIMP_(ULONG) ComObject::Identity::Release() {
  const ULONG left = --references;
  if (left == 0) delete &owner;
  return left;
}

}  // namespace flenvik
