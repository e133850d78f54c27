#pragma once

#include "platform/com/com_module.h"

namespace flenvik {

/// Makes the class object of `entry`, which must outlive it.
HRESULT createClassFactory(const ObjectMapEntry& entry, REFIID iid, void** factory);

}  // namespace flenvik
