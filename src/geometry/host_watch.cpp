#include "geometry/host_watch.h"

namespace flenvik {
namespace {

// Commands run one at a time, on the host's user-interface thread.
int openWatches = 0;
bool failed = false;

}  // namespace

HostWatch::HostWatch() { ++openWatches; }

HostWatch::~HostWatch() {
  if (--openWatches == 0) failed = false;
}

bool HostWatch::answered(HRESULT result) {
  if (FAILED(result)) noteFailure();
  return SUCCEEDED(result);
}

void HostWatch::noteFailure() { failed = openWatches > 0; }

bool HostWatch::sawFailure() { return failed; }

}  // namespace flenvik
