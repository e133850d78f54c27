#include "platform/com/dispatch.h"

namespace flenvik {

HRESULT InterfaceTable::Entry::loadType() {
  if (type) return S_OK;
  ComPtr<ITypeLib> loaded;
  const HRESULT result = ComModule::current().loadTypeLibrary(library, loaded);
  return FAILED(result) ? result : loaded->GetTypeInfoOfGuid(iid, type.put());
}

void InterfaceTable::add(REFIID iid, IUnknown* pointer, const TypeLibraryId& library) {
  entries.push_back({iid, pointer, library, nullptr});
}

IUnknown* InterfaceTable::find(REFIID iid) const {
  if (iid == IID_IDispatch) return entries.front().pointer;
  for (const Entry& entry : entries) {
    if (entry.iid == iid) return entry.pointer;
  }
  return nullptr;
}

HRESULT InterfaceTable::getTypeInfo(UINT index, ITypeInfo** type) {
  if (!type) return E_POINTER;
  *type = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  const HRESULT result = entries.front().loadType();
  *type = ComPtr(entries.front().type).detach();
  return result;
}

HRESULT InterfaceTable::getIdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  for (Entry& entry : entries) {
    if (FAILED(entry.loadType())) continue;
    const HRESULT result = DispGetIDsOfNames(entry.type.get(), names, count, ids);
    if (result != DISP_E_UNKNOWNNAME) return result;
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT InterfaceTable::invoke(DISPID id, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                               EXCEPINFO* exception, UINT* badArgument) {
  for (Entry& entry : entries) {
    if (FAILED(entry.loadType())) continue;
    const HRESULT outcome = DispInvoke(entry.pointer, entry.type.get(), id, flags, arguments,
                                       result, exception, badArgument);
    if (outcome != DISP_E_MEMBERNOTFOUND) return outcome;
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace flenvik
