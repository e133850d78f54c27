#pragma once

#include "host/application.h"

namespace flenvik {

/// Adds the add-in's menu for every type of document. False when any of it is missing.
bool addMenus(HostApp& app, LONG cookie);

/// Stops at the first menu that the host does not remove.
void removeMenus(HostApp& app);

}  // namespace flenvik
