#pragma once

#include <opennurbs.h>

#include "host/application.h"
#include "platform/com/com_ptr.h"

namespace flenvik {

/// Has the host make a copy of the surface, which belongs to no document. Both are left with the
/// domain [0, 1] x [0, 1]. Empty when the host made none.
ComPtr<HostSurface> nurbsToHostSurface(HostApp& app, ON_NurbsSurface& surface);

}  // namespace flenvik
