#pragma once

#include <string>
#include <string_view>

#include "platform/com/bstr.h"

namespace standin {

std::string toUtf8(flenvik::WideStringView text);

/// A null BSTR is the empty text.
inline std::string textOf(BSTR text) { return toUtf8({text, SysStringLen(text)}); }

}  // namespace standin
