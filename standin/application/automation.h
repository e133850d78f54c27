// COM as the stand-in uses it.

#pragma once

#include <objbase.h>

#include <initializer_list>
#include <optional>
#include <variant>

#include "platform/com/bstr.h"

namespace standin {

/// COM on this thread, with the stand-in's type libraries registered. It must outlive every object
/// of an add-in.
class Apartment {
 public:
  Apartment();
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
  ~Apartment() { CoUninitialize(); }
};

/// The caller keeps what an argument points to.
using Argument = std::variant<LONG, double, BSTR, IDispatch*>;

/// Both give the method's result as an integer (0 when it has none), or nothing on failure.
std::optional<LONG> invoke(IDispatch& object, DISPID id, std::initializer_list<Argument> arguments);
std::optional<LONG> invokeByName(IDispatch& object, flenvik::WideString name);

}  // namespace standin
