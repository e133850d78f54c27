/*
 * Calls IDispatch methods by id or by name and reads the answer as a LONG, or std::nullopt when
 * the call or the conversion fails. invokeByName() looks up the id and leaves the rest to
 * invoke(). Apartment's constructor initialises COM on its thread, then sees to the registration
 * of two type libraries.
 */
#include "standin/application/automation.h"

#include <algorithm>
#include <vector>

#include "host/callbacks.h"
#include "host/events.h"
#include "platform/com/com_ptr.h"
#include "platform/com/module_path.h"
#include "platform/com/variant.h"

namespace standin {
namespace {

constexpr flenvik::TypeLibraryId kOwnLibrary{kHostLibrary, 31, 0};

// Registers the file beside the module only when no library with this id and version can be loaded
// through the registry.
void registerOnce(const flenvik::TypeLibraryId& id, const flenvik::WideString& file) {
  flenvik::ComPtr<ITypeLib> library;
  if (SUCCEEDED(LoadRegTypeLib(id.guid, id.major, id.minor, LOCALE_NEUTRAL, library.put()))) return;
  LoadTypeLibEx(flenvik::pathBesideModule(nullptr, file).c_str(), REGKIND_REGISTER, library.put());
}

// std::visit picks the overload for the argument's type, which keeps the tag and the union field
// in step.
struct VariantWriter {
  void operator()(LONG value) const { write(VT_I4, V_I4(&variant), value); }
  void operator()(double value) const { write(VT_R8, V_R8(&variant), value); }
  void operator()(BSTR value) const { write(VT_BSTR, V_BSTR(&variant), value); }
  void operator()(IDispatch* value) const { write(VT_DISPATCH, V_DISPATCH(&variant), value); }

  template <class T>
  void write(VARTYPE type, T& field, T value) const {
    V_VT(&variant) = type;
    field = value;
  }

  VARIANT& variant;
};

}  // namespace

Apartment::Apartment() {
  CoInitialize(nullptr);
  registerOnce(kOwnLibrary, OLESTR("host.tlb"));
  registerOnce(HostPublished, OLESTR("published.tlb"));
}

std::optional<LONG> invoke(IDispatch& object, DISPID id,
                           std::initializer_list<Argument> arguments) {
  // Strings and objects are stored as bare pointers and not released here, so they must outlive
  // the call.
  std::vector<VARIANT> values;
  for (const Argument& argument : arguments)
    std::visit(VariantWriter{values.emplace_back()}, argument);
  std::ranges::reverse(values);  // IDispatch takes the last argument first.

  DISPPARAMS parameters{values.data(), nullptr, static_cast<UINT>(values.size()), 0};
  flenvik::Variant result;
  VARIANT* written = result.put();
  const HRESULT status = object.Invoke(id, IID_NULL, LOCALE_NEUTRAL, DISPATCH_METHOD, &parameters,
                                       written, nullptr, nullptr);
  // Converts in place, so a result of type VT_EMPTY counts as 0.
  if (FAILED(status) || FAILED(VariantChangeType(written, written, 0, VT_I4))) return std::nullopt;
  return V_I4(written);
}

// Takes the name by value, since GetIDsOfNames() wants a pointer to mutable characters.
std::optional<LONG> invokeByName(IDispatch& object, flenvik::WideString name) {
  OLECHAR* names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_NEUTRAL, &id))) return std::nullopt;
  return invoke(object, id, {});
}

}  // namespace standin
