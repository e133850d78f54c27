// The few Windows functions that the unfolding code and the stand-in call, for programs that run
// without Wine. They allocate from the ordinary heap, so the sanitizers see a leak or an overrun.

#include <objbase.h>
#include <oleauto.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "standin/document/text.h"
#include "support/message_boxes.h"

namespace {

std::vector<flenvik::test::ShownMessage> shownMessages;

/// A BSTR's length in bytes stands before its first character.
UINT* lengthPrefix(BSTR text) { return reinterpret_cast<UINT*>(text) - 1; }

}  // namespace

std::vector<flenvik::test::ShownMessage> flenvik::test::takeMessageBoxes() {
  return std::exchange(shownMessages, {});
}

// The headers' parameter names are missing or Hungarian.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)

INT WINAPI MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT style) {
  shownMessages.push_back({standin::toUtf8(text), standin::toUtf8(caption), style});
  return IDOK;
}

BSTR WINAPI SysAllocStringLen(const OLECHAR* text, UINT length) {
  const UINT bytes = length * sizeof(OLECHAR);
  auto* prefix = static_cast<UINT*>(std::calloc(1, sizeof(UINT) + bytes + sizeof(OLECHAR)));
  if (!prefix) return nullptr;
  *prefix = bytes;
  if (text) std::memcpy(prefix + 1, text, bytes);
  return reinterpret_cast<BSTR>(prefix + 1);
}

void WINAPI SysFreeString(BSTR text) {
  if (text) std::free(lengthPrefix(text));
}

UINT WINAPI SysStringLen(BSTR text) { return text ? *lengthPrefix(text) / sizeof(OLECHAR) : 0; }

void WINAPI VariantInit(VARIANT* value) { V_VT(value) = VT_EMPTY; }

HRESULT WINAPI VariantClear(VARIANT* value) {
  if (V_ISARRAY(value)) {
    const HRESULT result = SafeArrayDestroy(V_ARRAY(value));
    if (FAILED(result)) return result;
  } else if (V_VT(value) == VT_BSTR) {
    SysFreeString(V_BSTR(value));
  }
  VariantInit(value);
  return S_OK;
}

SAFEARRAY* WINAPI SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
  if (type != VT_R4 && type != VT_R8) return nullptr;
  auto* array = new SAFEARRAY{};
  array->cDims = 1;
  array->cbElements = type == VT_R4 ? sizeof(float) : sizeof(double);
  array->pvData = std::calloc(count, array->cbElements);
  array->rgsabound[0] = {count, lowerBound};
  return array;
}

// As on Windows, an array that is still being accessed is not freed.
HRESULT WINAPI SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  std::free(array->pvData);
  delete array;
  return S_OK;
}

UINT WINAPI SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }

UINT WINAPI SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT WINAPI SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (!array) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT WINAPI SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  const HRESULT result = SafeArrayGetLBound(array, dimension, bound);
  if (SUCCEEDED(result)) *bound += static_cast<LONG>(array->rgsabound[0].cElements) - 1;
  return result;
}

HRESULT WINAPI SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array) return E_INVALIDARG;
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT WINAPI SafeArrayUnaccessData(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

// NOLINTEND(readability-inconsistent-declaration-parameter-name)
