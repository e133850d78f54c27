#pragma once

#include <objbase.h>
#include <oleauto.h>

namespace flenvik {

/// Names one version of a type library.
struct TypeLibraryId {
  GUID guid;
  WORD major;
  WORD minor;
};

}  // namespace flenvik
