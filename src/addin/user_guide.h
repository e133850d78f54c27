#pragma once

namespace flenvik {

/// Opens the PDF beside the library in the registered viewer. False when no viewer was started.
bool startUserGuideViewer();

}  // namespace flenvik
